#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP GET whose body is collected in memory up to a limit. The server
// is told who asks (user agent "TWebUpdate"), redirects are never followed,
// and a body, announced or received, beyond the limit aborts the transfer,
// so no server can make it hold more than the limit. With an idle timeout, a
// server that sends nothing for that long is given up. Emits finished
// exactly once, also after abort().
class LimitedReply : public QObject
{
    Q_OBJECT
public:
    LimitedReply(QNetworkAccessManager &network, const QUrl &url, qint64 limit, int idleTimeoutMs = 0,
                 QObject *parent = nullptr);
    ~LimitedReply() override;

    // Stops the transfer; finished(false) follows at once.
    void abort();
    // The whole body, valid after finished(true).
    const QByteArray &body() const { return m_body; }

signals:
    void progress(qint64 received);
    // True only for a complete "200" answer within the limit.
    void finished(bool ok);

private:
    void readAvailable();
    void checkAnnouncedSize();
    void finish();

    QPointer<QNetworkReply> m_reply;
    qint64 m_limit;
    QByteArray m_body;
    bool m_failed = false;
    bool m_done = false;
};
