#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class WebUpdate;
class WebUpdateWizardLanguage;

// The update wizard component: runs the wizard modally for a WebUpdate in
// one of the six wizard languages. When the user presses Restart after an
// installation, Execute answers Restart and restartRequested is emitted;
// the caller then runs its own close steps and, last of all, starts the
// program again with StartProgram.
class WebUpdateWizard : public QObject
{
    Q_OBJECT
public:
    enum class Result { Closed, Restart };
    Q_ENUM(Result)

    explicit WebUpdateWizard(QObject *parent = nullptr);

    void setUpdate(WebUpdate *update) { m_update = update; }
    void setLanguage(WebUpdateWizardLanguage *language) { m_language = language; }
    WebUpdateWizardLanguage *Language() const { return m_language; }
    // The wizard's parent window; none: a window of its own.
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    // What to start after a restart; the running program unless set.
    void setRestartProgram(const QString &program) { m_restartProgram = program; }
    QString restartProgram() const;

    // Closed at once when no update or no language is set.
    Result Execute();

    // Starts program on its own, in its folder, detached from this process.
    static bool StartProgram(const QString &program);

signals:
    void restartRequested(const QString &program);

private:
    QPointer<WebUpdate> m_update;
    QPointer<WebUpdateWizardLanguage> m_language;
    QPointer<QWidget> m_parent;
    QString m_restartProgram;
};
