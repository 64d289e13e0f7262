// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CurlTransfer.h"

#include <QSocketNotifier>

#include <curl/curl.h>

namespace {

void InitialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

HttpError::Kind kindOf(CURLcode result)
{
    using Kind = HttpError::Kind;
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return Kind::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return Kind::CannotResolve;
    case CURLE_COULDNT_CONNECT: return Kind::CannotConnect;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return Kind::ConnectionLost;
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR: return Kind::TooLarge; // our callbacks refuse what passes the limits
    default: return Kind::Other;
    }
}

} // namespace

CurlTransfer::CurlTransfer(const QUrl &url, const HttpLimits &limits, HttpEvents events)
    : m_events(std::move(events))
    , m_limit(limits.body)
{
    InitialiseCurlOnce();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    if (!m_multi || !m_easy) {
        m_error = {HttpError::Kind::Other, 0, QStringLiteral("libcurl could not be started")};
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlTransfer::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlTransfer::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);

    const auto seconds = [](std::chrono::milliseconds ms) {
        return long(std::max<qint64>(1, (ms.count() + 999) / 1000));
    };
    curl_easy_setopt(m_easy, CURLOPT_URL, url.toString(QUrl::FullyEncoded).toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "TWebUpdate");
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_limit));
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.stall.count()));
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, HttpLimits::LowSpeed);
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, seconds(limits.stall));
    if (limits.total.count() > 0)
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, long(limits.total.count()));
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    // The transfer begins when libcurl's first timer fires, from the event
    // loop: nothing is reported before the caller has returned.
    curl_multi_add_handle(m_multi, m_easy);
}

CurlTransfer::~CurlTransfer()
{
    release();
}

void CurlTransfer::abort()
{
    if (m_done)
        return;
    m_error = {HttpError::Kind::Stopped, 0, QStringLiteral("stopped")};
    finish(false);
}

int CurlTransfer::onSocket(CURL *, int socket, int what, void *self, void *)
{
    static_cast<CurlTransfer *>(self)->watchSocket(socket, what);
    return 0;
}

int CurlTransfer::onTimer(CURLM *, long timeoutMs, void *self)
{
    auto *fetch = static_cast<CurlTransfer *>(self);
    if (timeoutMs < 0)
        fetch->m_timer.stop();
    else
        fetch->m_timer.start(int(timeoutMs));
    return 0;
}

size_t CurlTransfer::onBody(char *data, size_t size, size_t count, void *self)
{
    auto *fetch = static_cast<CurlTransfer *>(self);
    const qint64 bytes = qint64(size * count);
    if (fetch->m_body.size() + bytes > fetch->m_limit)
        return 0; // libcurl stops with a write error
    fetch->m_body.append(data, bytes);
    return size_t(bytes);
}

size_t CurlTransfer::onHeader(char *, size_t size, size_t count, void *self)
{
    auto *fetch = static_cast<CurlTransfer *>(self);
    fetch->m_headerBytes += qint64(size * count);
    return fetch->m_headerBytes > HttpLimits::HeaderLimit ? 0 : size * count;
}

void CurlTransfer::watchSocket(int socket, int what)
{
    Watch &watch = m_sockets[socket];
    const auto notifier = [&](QSocketNotifier *&slot, QSocketNotifier::Type type, bool wanted) {
        if (!wanted) {
            if (slot) {
                // libcurl may call us from inside this notifier's own signal.
                slot->setEnabled(false);
                slot->deleteLater();
                slot = nullptr;
            }
            return;
        }
        if (!slot) {
            slot = new QSocketNotifier(socket, type, this);
            const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            connect(slot, &QSocketNotifier::activated, this, [this, socket, events] { drive(socket, events); });
        }
    };
    const bool remove = what == CURL_POLL_REMOVE;
    notifier(watch.read, QSocketNotifier::Read, !remove && (what & CURL_POLL_IN));
    notifier(watch.write, QSocketNotifier::Write, !remove && (what & CURL_POLL_OUT));
    if (remove)
        m_sockets.remove(socket);
}

void CurlTransfer::drive(int socket, int events)
{
    if (m_done)
        return;
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    if (m_body.size() != m_reported) {
        m_reported = m_body.size();
        m_events.progress(m_reported);
        if (m_done) // a receiver stopped us
            return;
    }
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        const CURLcode result = message->data.result;
        if (result != CURLE_OK)
            m_error = {kindOf(result), 0, QString::fromUtf8(curl_easy_strerror(result))};
        else if (status != 200)
            m_error = {HttpError::Kind::Status, status, QStringLiteral("the server answered %1").arg(status)};
        finish(result == CURLE_OK && status == 200);
        return;
    }
}

void CurlTransfer::finish(bool ok)
{
    if (m_done)
        return;
    m_done = true;
    release();
    if (!ok)
        m_body.clear();
    m_events.finished(ok, m_body, m_error);
}

void CurlTransfer::release()
{
    m_timer.stop();
    if (m_multi && m_easy)
        curl_multi_remove_handle(m_multi, m_easy);
    if (m_easy)
        curl_easy_cleanup(m_easy);
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_easy = nullptr;
    m_multi = nullptr;
    for (const Watch &watch : std::as_const(m_sockets))
        for (QSocketNotifier *notifier : {watch.read, watch.write})
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
    m_sockets.clear();
}
