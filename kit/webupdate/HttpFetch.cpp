// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "HttpFetch.h"

#include "ProgramModule.h"

#include <QTimer>

Message HttpFailureCause(const HttpError &error)
{
    using Kind = HttpError::Kind;
    switch (error.kind) {
    case Kind::None: return {};
    case Kind::Stopped: return Message("the transfer was stopped");
    case Kind::TimedOut: return Message("the server did not answer in time");
    case Kind::CannotResolve: return Message("the server's name cannot be found");
    case Kind::CannotConnect: return Message("no connection to the server can be made");
    case Kind::ConnectionLost: return Message("the connection to the server broke off");
    case Kind::TooLarge: return Message("the server sent more than the update announced");
    case Kind::Status:
        if (error.status == 404)
            return Message("the server does not have the file (HTTP status 404)");
        return Message("the server refused the request (HTTP status %1)").arg(QString::number(error.status));
    case Kind::Other: break;
    }
    return Message("the transfer failed (%1)").arg(error.words);
}

HttpFetch::HttpFetch(const QUrl &url, const Limits &limits, QObject *parent)
    : QObject(parent)
{
    const Result<HttpModule *> module = ProgramModuleInterface<HttpModule>(QStringLiteral("quillora-http"));
    if (!module) {
        // Reported from the event loop, as a transfer's end would be.
        QTimer::singleShot(0, this, [this, why = module.error()] {
            finish(false, {}, Message("the program's network module cannot be loaded (%1)").arg(why));
        });
        return;
    }
    m_transfer = (*module)->get(url, limits,
                                {[this](qint64 received) { emit progress(received); },
                                 [this](bool ok, const QByteArray &body, const HttpError &error) {
                                     m_status = error.kind == HttpError::Kind::Status ? error.status : 0;
                                     finish(ok, body, ok ? Message() : HttpFailureCause(error));
                                 }});
}

HttpFetch::~HttpFetch() = default;

void HttpFetch::abort()
{
    if (m_done)
        return;
    if (m_transfer)
        m_transfer->abort();
    else
        finish(false, {}, HttpFailureCause({HttpError::Kind::Stopped, 0, QStringLiteral("stopped")}));
}

void HttpFetch::finish(bool ok, const QByteArray &body, const Message &failure)
{
    if (m_done)
        return;
    m_done = true;
    m_body = body;
    m_failure = failure;
    emit finished(ok);
}
