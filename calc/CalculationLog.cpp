// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CalculationLog.h"

#include "Message.h"
#include "MessageList.h"
#include "SystemCause.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringEncoder>

namespace {

[[noreturn]] void fail(const Message &message)
{
    throw MessageFailure(message);
}

QByteArray LogEntryBytes(const QDateTime &startTime, const QString &entryText, int steps,
                         const QStringList &messages)
{
    const QLocale locale = QLocale::system();
    const auto item = [&messages](MessageItem item) { return MessageText(messages, item); };
    const QString text = item(MessageItem::On) + u' ' + locale.toString(startTime.date(), QLocale::ShortFormat)
        + u' ' + item(MessageItem::At) + u' ' + locale.toString(startTime.time(), QLocale::LongFormat)
        + QLatin1String("\r\n--> ") + item(MessageItem::NumberEntered) + u' ' + entryText
        + QLatin1String("\r\n--> ") + item(MessageItem::TotalCalculations) + u' ' + QString::number(steps)
        + QLatin1String("\r\n\r\n");
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

} // namespace

void PrepareLogFile(const QString &path)
{
    if (QFileInfo(path).isFile())
        return;
    QFile file(path);
    if (QFileInfo(path).isDir())
        fail(Message("Cannot create file \"%1\". It is a folder.").arg(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        fail(Message("Cannot create file \"%1\". %2").arg(path).arg(SystemCause(file.errorString())));
}

void AppendLogEntry(const QString &path, const QDateTime &startTime, const QString &entryText, int steps,
                    const QStringList &messages)
{
    QFile file(path);
    // Unbuffered: a failed write must not stay queued behind the truncation below.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail(Message("Cannot open file \"%1\". %2").arg(path).arg(SystemCause(file.errorString())));
    const QByteArray bytes = LogEntryBytes(startTime, entryText, steps, messages);
    const qint64 before = file.size();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const Message cause = SystemCause(file.errorString());
        file.resize(before); // no part of an entry stays behind
        fail(Message("Cannot write to file \"%1\". %2").arg(path).arg(cause));
    }
}

QString TotalsText(int steps, const QStringList &messages)
{
    return MessageText(messages, MessageItem::CalculationsPerformed) + u' ' + QString::number(steps) + u'\r'
        + MessageText(messages, MessageItem::LogFileUpdated);
}
