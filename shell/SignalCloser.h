#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM, SIGINT and SIGHUP into a normal close of the main window, so
// that the close steps run and the files are protected. Open modal windows
// are dismissed first.
class SignalCloser : public QObject
{
    Q_OBJECT
public:
    explicit SignalCloser(QWidget *mainWindow);
    ~SignalCloser() override;

private:
    void closeProgram();

    QWidget *m_mainWindow;
    QSocketNotifier *m_notifier = nullptr;
};
