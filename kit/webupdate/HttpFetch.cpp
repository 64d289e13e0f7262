// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "HttpFetch.h"

#include "ProgramModule.h"

#include <QTimer>

HttpFetch::HttpFetch(const QUrl &url, const Limits &limits, QObject *parent)
    : QObject(parent)
{
    const Result<HttpModule *> module = ProgramModuleInterface<HttpModule>(QStringLiteral("quillora-http"));
    if (!module) {
        const QString why = module.error().english();
        // Reported from the event loop, as a transfer's end would be.
        QTimer::singleShot(0, this, [this, why] {
            finish(false, {}, QStringLiteral("the program's network module could not be loaded: ") + why);
        });
        return;
    }
    m_transfer = (*module)->get(
        url, limits,
        {[this](qint64 received) { emit progress(received); },
         [this](bool ok, const QByteArray &body, const QString &error) { finish(ok, body, error); }});
}

HttpFetch::~HttpFetch() = default;

void HttpFetch::abort()
{
    if (m_done)
        return;
    if (m_transfer)
        m_transfer->abort();
    else
        finish(false, {}, QStringLiteral("stopped"));
}

void HttpFetch::finish(bool ok, const QByteArray &body, const QString &error)
{
    if (m_done)
        return;
    m_done = true;
    m_body = body;
    m_error = error;
    emit finished(ok);
}
