// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "HttpModule.h"
#include "Message.h"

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
// The program's row for a transfer's failure; libcurl's own English words
// follow in brackets only where no row fits.
Message HttpFailureCause(const HttpError &error);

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
    // What went wrong, chosen by the transfer's cause (Messages.txt: the
    // rows of the transfers), or why the network module could not be
    // loaded; empty after success.
    const Message &failure() const { return m_failure; }
    // The server's HTTP status when it answered other than "200"; 0 when
    // it did not answer, or answered 200.
    long status() const { return m_status; }

signals:
    void progress(qint64 received);
    // True only for a complete "200" answer within the limits.
    void finished(bool ok);

private:
    void finish(bool ok, const QByteArray &body, const Message &failure);

    std::unique_ptr<HttpTransfer> m_transfer;
    QByteArray m_body;
    Message m_failure;
    long m_status = 0;
    bool m_done = false;
};
