// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "HttpModule.h"

#include <QHash>
#include <QObject>
#include <QTimer>

class QSocketNotifier;
typedef void CURL;
typedef void CURLM;

// One HTTP or HTTPS GET with libcurl, driven by the Qt event loop of the
// calling thread (no thread of its own), so the window stays responsive and
// the transfer can be stopped at any moment. The body is collected in memory.
//
// Every limit is libcurl's own and firm. Redirects are never followed, only
// http and https are spoken, no proxy is used, and the server is told who
// asks (user agent "TWebUpdate").
class CurlTransfer : public QObject, public HttpTransfer
{
    Q_OBJECT
public:
    CurlTransfer(const QUrl &url, const HttpLimits &limits, HttpEvents events);
    ~CurlTransfer() override;

    void abort() override;

private:
    static int onSocket(CURL *easy, int socket, int what, void *self, void *);
    static int onTimer(CURLM *multi, long timeoutMs, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);

    void watchSocket(int socket, int what);
    void drive(int socket, int events);
    void finish(bool ok);
    void release();

    HttpEvents m_events;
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
    HttpError m_error;
    bool m_done = false;
};
