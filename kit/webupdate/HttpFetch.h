// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "HttpModule.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <memory>

// One HTTP or HTTPS GET, driven by the Qt event loop of the calling thread,
// so the window stays responsive and the transfer can be stopped at any
// moment. The body is collected in memory and every limit is firm (see
// HttpLimits). The transfer itself is done by the module "quillora-http",
// loaded with the first fetch; where it cannot be loaded, the fetch fails
// and says why. finished is emitted exactly once, also after abort().
class HttpFetch : public QObject
{
    Q_OBJECT
public:
    using Limits = HttpLimits;

    HttpFetch(const QUrl &url, const Limits &limits, QObject *parent = nullptr);
    ~HttpFetch() override;

    // Stops the transfer; finished(false) is emitted before it returns.
    void abort();
    bool isFinished() const { return m_done; }
    // The whole body, valid after finished(true).
    const QByteArray &body() const { return m_body; }
    // What went wrong, in libcurl's words or why the network module could
    // not be loaded; empty after success.
    QString errorString() const { return m_error; }

signals:
    void progress(qint64 received);
    // True only for a complete "200" answer within the limits.
    void finished(bool ok);

private:
    void finish(bool ok, const QByteArray &body, const QString &error);

    std::unique_ptr<HttpTransfer> m_transfer;
    QByteArray m_body;
    QString m_error;
    bool m_done = false;
};
