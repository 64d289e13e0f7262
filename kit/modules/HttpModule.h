// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <chrono>
#include <functional>
#include <memory>

// What one transfer may take: the body (announced or received) may not pass
// body, the whole transfer may not take longer than total, and a transfer
// slower than LowSpeed bytes per second for stall is given up.
struct HttpLimits
{
    static constexpr qint64 HeaderLimit = 16 * 1024; // all header lines together
    static constexpr long LowSpeed = 1024;

    qint64 body = 0;
    std::chrono::milliseconds total{0}; // 0: no limit on the whole
    std::chrono::milliseconds stall{15000};
};

// What a transfer reports, from the event loop of the thread that started it.
// finished comes exactly once, unless the transfer is destroyed before.
struct HttpEvents
{
    std::function<void(qint64 received)> progress;
    // ok only for a complete "200" answer within the limits; error says what
    // went wrong otherwise.
    std::function<void(bool ok, const QByteArray &body, const QString &error)> finished;
};

// One running GET; destroying it stops it without a report.
class HttpTransfer
{
public:
    virtual ~HttpTransfer() = default;
    // Stops the transfer; finished(false) is reported before it returns.
    virtual void abort() = 0;
};

// The module "quillora-http".
class HttpModule
{
public:
    virtual ~HttpModule() = default;
    // Starts a GET of url; nothing is reported before the event loop runs.
    virtual std::unique_ptr<HttpTransfer> get(const QUrl &url, const HttpLimits &limits, HttpEvents events) = 0;
};

#define HttpModule_iid "org.quillora.HttpModule/1"
Q_DECLARE_INTERFACE(HttpModule, HttpModule_iid)
