#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QSocketNotifier;
typedef void CURL;
typedef void CURLM;

// One HTTP or HTTPS GET with libcurl, driven by the Qt event loop of the
// calling thread (no thread of its own), so the window stays responsive and
// the transfer can be stopped at any moment. The body is collected in memory.
//
// Every limit is libcurl's own and firm: the response headers (all lines
// together) may not pass HeaderLimit, the body (announced or received) may
// not pass Limits::body, the whole transfer may not take longer than
// Limits::total, and a transfer slower than LowSpeed bytes per second for
// Limits::stall is given up. Redirects are never followed, only http and
// https are spoken, no proxy is used, and the server is told who asks (user
// agent "TWebUpdate"). finished is emitted exactly once, also after abort().
class HttpFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 HeaderLimit = 16 * 1024;
    static constexpr long LowSpeed = 1024;

    struct Limits
    {
        qint64 body = 0;
        std::chrono::milliseconds total{0}; // 0: no limit on the whole
        std::chrono::milliseconds stall{15000};
    };

    HttpFetch(const QUrl &url, const Limits &limits, QObject *parent = nullptr);
    ~HttpFetch() override;

    // Stops the transfer; finished(false) is emitted before it returns.
    void abort();
    bool isFinished() const { return m_done; }
    // The whole body, valid after finished(true).
    const QByteArray &body() const { return m_body; }
    // What went wrong, in libcurl's words; empty after success.
    QString errorString() const { return m_error; }

signals:
    void progress(qint64 received);
    // True only for a complete "200" answer within the limits.
    void finished(bool ok);

private:
    static int onSocket(CURL *easy, int socket, int what, void *self, void *);
    static int onTimer(CURLM *multi, long timeoutMs, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);

    void watchSocket(int socket, int what);
    void drive(int socket, int events);
    void finish(bool ok);
    void release();

    CURLM *m_multi = nullptr;
    CURL *m_easy = nullptr;
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };
    QHash<int, Watch> m_sockets;
    QTimer m_timer;
    qint64 m_limit;
    qint64 m_headerBytes = 0;
    qint64 m_reported = 0;
    QByteArray m_body;
    QString m_error;
    bool m_done = false;
};
