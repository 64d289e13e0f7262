#include "BlockingFetch.h"

#include "LimitedReply.h"

#include <QEventLoop>
#include <QTimer>

std::optional<QByteArray> FetchWithin(QNetworkAccessManager &network, const QUrl &url, qint64 limit,
                                      std::chrono::milliseconds timeout)
{
    LimitedReply reply(network, url, limit);
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    QObject::connect(&reply, &LimitedReply::finished, &loop, [&](bool success) {
        done = true;
        ok = success;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &reply, &LimitedReply::abort);
    deadline.start(timeout);
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!ok)
        return std::nullopt;
    return reply.body();
}
