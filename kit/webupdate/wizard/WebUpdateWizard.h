// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QWidget;

// The update wizard component: runs the wizard modally for a WebUpdate in
// one of the six wizard languages. When the user presses Restart after an
// installation, Execute answers Restart; the caller then runs its own close
// steps and, last of all, starts restartProgram with StartProgram.
class WebUpdateWizard : public QObject
{
    Q_OBJECT
    // The wizard window's title.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    enum class Result { Closed, Restart };
    Q_ENUM(Result)

    explicit WebUpdateWizard(QObject *parent = nullptr);

    void setUpdate(WebUpdate *update) { m_update = update; }
    void setLanguage(WebUpdateWizardLanguage *language) { m_language = language; }
    WebUpdateWizardLanguage *Language() const { return m_language; }
    // The wizard's parent window, over which it opens centred; none: a
    // window of its own, centred on the screen.
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    // How the program centres a window of its own on the screen, frame
    // included; without it the wizard is centred as Qt knows its size.
    void setScreenPlacement(const std::function<void(QWidget *)> &place) { m_screenPlacement = place; }
    // What to start after a restart; the running program unless set.
    void setRestartProgram(const QString &program) { m_restartProgram = program; }
    QString restartProgram() const;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    // Closed at once when no update or no language is set.
    Result Execute();

    // Starts program on its own, in its folder, detached from this process.
    static bool StartProgram(const QString &program);

private:
    // Centred over the parent window, or on the screen while it is hidden.
    void place(QWidget &wizard) const;

    QPointer<WebUpdate> m_update;
    QPointer<WebUpdateWizardLanguage> m_language;
    QPointer<QWidget> m_parent;
    std::function<void(QWidget *)> m_screenPlacement;
    QString m_restartProgram;
    QString m_caption = QStringLiteral("New version available");
};

// What the wizard's check page says when the check gave no answer:
// cancelled, unable to run (and why), or no server to be reached.
QString CheckFailureText(const WebUpdate &update, const WebUpdateWizardLanguage &texts);
