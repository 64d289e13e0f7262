#include "LimitedReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Bytes Qt may buffer ahead of us; the rest waits in the socket.
constexpr qint64 ReadBufferSize = 64 * 1024;

QNetworkRequest makeRequest(const QUrl &url, int idleTimeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(idleTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("TWebUpdate"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

} // namespace

LimitedReply::LimitedReply(QNetworkAccessManager &network, const QUrl &url, qint64 limit, int idleTimeoutMs,
                           QObject *parent)
    : QObject(parent), m_reply(network.get(makeRequest(url, idleTimeoutMs))), m_limit(limit)
{
    m_reply->setReadBufferSize(ReadBufferSize);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &LimitedReply::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &LimitedReply::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &LimitedReply::finish);
}

LimitedReply::~LimitedReply()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void LimitedReply::abort()
{
    m_failed = true;
    if (m_reply)
        m_reply->abort(); // emits QNetworkReply::finished, hence ours
}

void LimitedReply::checkAnnouncedSize()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limit)
        abort();
}

void LimitedReply::readAvailable()
{
    if (m_failed)
        return;
    if (m_body.size() + m_reply->bytesAvailable() > m_limit) {
        abort();
        return;
    }
    m_body += m_reply->readAll();
    emit progress(m_body.size());
}

void LimitedReply::finish()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_failed && m_reply->error() == QNetworkReply::NoError)
        readAvailable();
    const bool ok = !m_failed && m_reply->error() == QNetworkReply::NoError
        && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    if (!ok)
        m_body.clear();
    m_reply->deleteLater();
    emit finished(ok);
}
