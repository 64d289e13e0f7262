// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TestHttpServer.h"

#include <QFile>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QString Prefix = QStringLiteral("/wuTestWU/");

QByteArray head(const QByteArray &status, const QByteArray &headers = {})
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n";
}

} // namespace

TestHttpServer::TestHttpServer(const QString &folder)
    : m_folder(folder)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

void TestHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

void TestHttpServer::readRequest(QTcpSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    const QString path = QString::fromLatin1(lines.value(0).split(' ').value(1));
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("user-agent:"))
            userAgents << QString::fromLatin1(line.mid(11).trimmed());
    paths << path;
    answer(socket, path);
}

void TestHttpServer::answer(QTcpSocket *socket, const QString &path)
{
    switch (m_behaviours.value(path, Behaviour::Serve)) {
    case Behaviour::Serve: {
        QFile file(m_folder.filePath(path.mid(Prefix.size())));
        if (!path.startsWith(Prefix) || !file.open(QIODevice::ReadOnly)) {
            socket->write(head("404 Not Found", "Content-Length: 9\r\n") + "not found");
        } else {
            const QByteArray body = file.readAll();
            socket->write(head("200 OK", "Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body);
        }
        socket->disconnectFromHost();
        return;
    }
    case Behaviour::Silent: return;
    case Behaviour::Trickle: {
        socket->write(head("200 OK", "Content-Length: 4000\r\n"));
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write("["); });
        timer->start(50);
        return;
    }
    case Behaviour::EndlessBody:
        socket->write(head("200 OK"));
        keepFeeding(socket, QByteArray(64 * 1024, '['));
        return;
    case Behaviour::HugeHeader:
        socket->write("HTTP/1.1 200 OK\r\nX-Filler: ");
        keepFeeding(socket, QByteArray(64 * 1024, 'a'));
        return;
    case Behaviour::EndlessHeaders: {
        socket->write("HTTP/1.1 200 OK\r\n");
        QByteArray lines;
        while (lines.size() < 64 * 1024)
            lines += "X-Filler: aaaaaaaaaaaaaaaa\r\n";
        keepFeeding(socket, lines);
        return;
    }
    case Behaviour::Garbage:
        socket->write(QByteArray::fromHex("00ff13370d0a0d0a") + "this is no HTTP\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case Behaviour::Redirect:
        socket->write(head("302 Found", "Location: " + m_redirectTarget.toLatin1() + "\r\nContent-Length: 0\r\n"));
        socket->disconnectFromHost();
        return;
    }
}

void TestHttpServer::keepFeeding(QTcpSocket *socket, const QByteArray &chunk)
{
    // Refill whenever the peer has taken what was queued: endless, but
    // never more than a few chunks in our own memory.
    socket->write(chunk);
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
        if (socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
    });
}
