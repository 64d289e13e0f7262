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

// Why a transfer failed, as far as the program tells causes apart.
struct HttpError
{
    enum class Kind {
        None,
        Stopped,        // abort()
        TimedOut,       // the whole time, or too slow for too long
        CannotResolve,  // the server's name is not known
        CannotConnect,  // nobody answers at the server's address and port
        ConnectionLost, // the connection broke off, or nothing came back
        TooLarge,       // more than the limits allow
        Status,         // the server answered, but not "200"
        Other,          // anything else: only transfer's words tell
    };
    Kind kind = Kind::None;
    long status = 0; // the server's HTTP status, with Status
    QString words;   // the transfer's own English words, for the log
};

// What a transfer reports, from the event loop of the thread that started it.
// finished comes exactly once, unless the transfer is destroyed before.
struct HttpEvents
{
    std::function<void(qint64 received)> progress;
    // ok only for a complete "200" answer within the limits; error says what
    // went wrong otherwise.
    std::function<void(bool ok, const QByteArray &body, const HttpError &error)> finished;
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

#define HttpModule_iid "org.quillora.HttpModule/2"
Q_DECLARE_INTERFACE(HttpModule, HttpModule_iid)
