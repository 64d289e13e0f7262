// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that serves the files of a folder
// under /wuTestWU/ and can be told to misbehave on chosen paths.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Behaviour {
        Serve,          // the file, or 404 when it is missing
        Silent,         // accepts and never answers
        Trickle,        // announces a body and sends a byte every 50 ms
        EndlessBody,    // a body without length that never ends
        HugeHeader,     // a header line that never ends
        EndlessHeaders, // header lines that never end
        Garbage,        // bytes that are not HTTP at all
        Redirect,       // 302 to the redirect target
    };

    explicit TestHttpServer(const QString &folder);

    quint16 port() const { return m_server.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    void setBehaviour(const QString &path, Behaviour behaviour) { m_behaviours[path] = behaviour; }
    void setRedirectTarget(const QString &url) { m_redirectTarget = url; }

    // Every request's path and user agent, in order.
    QStringList paths;
    QStringList userAgents;

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);
    void keepFeeding(QTcpSocket *socket, const QByteArray &chunk);

    QTcpServer m_server;
    QDir m_folder;
    QMap<QString, Behaviour> m_behaviours;
    QString m_redirectTarget;
};
