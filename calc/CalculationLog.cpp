// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CalculationLog.h"

#include "FolderSync.h"
#include "LogCategories.h"
#include "MessageList.h"
#include "SystemCause.h"
#include "UniqueFd.h"

#include <QFile>
#include <QLocale>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a file that is not a regular one is, for the messages.
Message kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return Message("a symbolic link");
    if (S_ISDIR(mode))
        return Message("a folder");
    if (S_ISFIFO(mode))
        return Message("a FIFO (named pipe)");
    if (S_ISSOCK(mode))
        return Message("a socket");
    return Message("a device");
}

Failure failNotRegular(const QString &path, mode_t mode)
{
    return Failure(Message("The log \"%1\" is %2, not a regular file. The program writes its log only into a regular "
                           "file and never follows a link; move it away and calculate again.")
                       .arg(path)
                       .arg(kindOf(mode)));
}

QByteArray Windows1252(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.isValid() ? encoder.encode(text) : text.toLatin1();
}

// Whether the code page holds every character: the encoder writes what it
// lacks as the control byte 0x1A.
bool InWindows1252(const QString &text)
{
    return !Windows1252(text).contains('\x1A');
}

// Digits of every script as ASCII digits; bidirectional and other invisible
// marks dropped; spaces of every width as blanks.
QString PlainCharacters(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit())
            plain += QChar(u'0' + c.digitValue());
        else if (c.category() == QChar::Other_Format)
            continue;
        else if (c.category() == QChar::Separator_Space && c != QChar(0xA0))
            plain += u' ';
        else
            plain += c;
    }
    return plain;
}

// A date or time as the user's regional settings write it, in characters
// Windows-1252 holds: ASCII digits whatever the locale, the English names
// where the code page lacks the locale's (an Arabic or Greek AM/PM), and an
// ASCII pattern where it lacks the pattern's own signs (the Japanese hour
// and minute signs). Never a control byte.
template <typename Value>
QString LogForm(const QLocale &locale, const Value &value, const QString &pattern, const QString &asciiPattern)
{
    const QString english = PlainCharacters(QLocale::c().toString(value, pattern));
    if (!InWindows1252(english))
        return QLocale::c().toString(value, asciiPattern);
    const QString local = PlainCharacters(locale.toString(value, pattern));
    return InWindows1252(local) ? local : english;
}

QByteArray LogEntryBytes(const QDateTime &startTime, const QString &entryText, int steps, const QStringList &messages)
{
    const QLocale locale = QLocale::system();
    const auto item = [&messages](MessageItem item) { return MessageText(messages, item); };
    const QString date = LogForm(locale, startTime.date(), locale.dateFormat(QLocale::ShortFormat),
                                 QStringLiteral("yyyy-MM-dd"));
    const QString time = LogForm(locale, startTime, locale.timeFormat(QLocale::LongFormat),
                                 QStringLiteral("HH:mm:ss t"));
    const QString text = item(MessageItem::On) + u' ' + date + u' ' + item(MessageItem::At) + u' ' + time
        + QLatin1String("\r\n--> ") + item(MessageItem::NumberEntered) + u' ' + entryText + QLatin1String("\r\n--> ")
        + item(MessageItem::TotalCalculations) + u' ' + QString::number(steps) + QLatin1String("\r\n\r\n");
    // Whatever is still missing from the code page (a time-zone name in
    // another script) becomes a question mark, as the system's conversion
    // writes it, never the control byte.
    QByteArray bytes = Windows1252(text);
    bytes.replace('\x1A', '?');
    return bytes;
}

// Writes every byte, or gives the cause that stopped it (EFBIG past a
// file-size limit, ENOSPC on a full disk): 0 when all was written.
int writeWhole(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// An entry ends with its empty line, so a log of whole entries ends with
// "\r\n\r\n". What a power cut leaves of an entry that was being appended
// is its beginning (whole disk blocks of it, or zeros where a file system
// wrote the size before the data): no empty line, at most three line feeds,
// and at most 1 KiB, more than an entry takes in any language and locale.
const QByteArray EntryEnd = "\r\n\r\n";
constexpr qint64 LongestPartEntry = 1024;

// The size to cut the log back to so that it ends with a whole entry, or
// nothing when it already does, or when its end is not a beginning of one
// of the program's entries (a log edited by hand is left as it is).
std::optional<qint64> WholeEntriesSize(int fd, qint64 size)
{
    const qint64 window = std::min(size, LongestPartEntry + EntryEnd.size());
    QByteArray end(window, Qt::Uninitialized);
    if (window == 0 || ::pread(fd, end.data(), size_t(window), size - window) != window)
        return std::nullopt;
    const qsizetype lastEnd = end.lastIndexOf(EntryEnd);
    if (lastEnd < 0 && window < size)
        return std::nullopt;
    const qsizetype partStart = lastEnd < 0 ? 0 : lastEnd + EntryEnd.size();
    if (partStart == end.size() || end.mid(partStart).count('\n') > 3)
        return std::nullopt;
    return size - window + partStart;
}

// Cuts a part entry that a power cut left at the end of the log, saying in
// the diagnostic log what went, so that the new entry starts on its own
// line. Answers the log's size afterwards, or the cause that stopped it.
Result<qint64> CutPartEntry(const QString &path, int fd, qint64 size)
{
    const std::optional<qint64> whole = WholeEntriesSize(fd, size);
    if (!whole)
        return size;
    QByteArray part(size - *whole, Qt::Uninitialized);
    const ssize_t read = ::pread(fd, part.data(), size_t(part.size()), *whole);
    if (read != part.size() || ::ftruncate(fd, *whole) != 0) // a short read: the log shrank meanwhile
        return Failure(Message("Cannot write to file \"%1\". %2.")
                           .arg(path)
                           .arg(SystemCause(read >= 0 && read != part.size() ? EIO : errno)));
    qCWarning(lcFiles).noquote() << "removed from the end of the log" << path << part.size()
                                 << "bytes of an entry that was never finished:"
                                 << u'"' + QStringDecoder("windows-1252").decode(part) + u'"';
    return *whole;
}

} // namespace

Result<> PrepareLogFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return failNotRegular(path, info.st_mode);
        return {};
    }
    if (errno != ENOENT)
        return Failure(Message("Cannot create file \"%1\". %2.").arg(path).arg(SystemCause(errno)));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return Failure(Message("Cannot create file \"%1\". %2.").arg(path).arg(SystemCause(errno)));
    ::close(fd);
    // The new log's name is on the disk before the totals label says the
    // log was written: an entry synced into a file whose name a power cut
    // takes back would be lost with it.
    if (const int error = SyncParentFolder(path))
        return Failure(Message("Cannot create file \"%1\". %2.").arg(path).arg(SystemCause(error)));
    return {};
}

Result<> AppendLogEntry(const QString &path, const QDateTime &startTime, const QString &entryText, int steps,
                        const QStringList &messages)
{
    // Never through a link, and without waiting for the reader of a FIFO;
    // read too, for the end of the last entry.
    const UniqueFd log(
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const int fd = log.get();
    if (fd < 0) {
        const int error = errno;
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return failNotRegular(path, info.st_mode);
        return Failure(Message("Cannot open file \"%1\". %2.").arg(path).arg(SystemCause(error)));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return Failure(Message("Cannot open file \"%1\". %2.").arg(path).arg(SystemCause(errno)));
    if (!S_ISREG(info.st_mode))
        return failNotRegular(path, info.st_mode);
    if (info.st_uid != ::geteuid())
        return Failure(
            Message("The log \"%1\" belongs to another user. The program writes only into its own user's files.")
                .arg(path));
    // A log that nobody may write stays as it is, for root too.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Failure(Message("Cannot open file \"%1\". %2.").arg(path).arg(SystemCause(EACCES)));

    const Result<qint64> before = CutPartEntry(path, fd, info.st_size);
    if (!before)
        return Failure(before.error());
    const QByteArray bytes = LogEntryBytes(startTime, entryText, steps, messages);
    // The entry is on the disk before the totals label says the log was updated.
    const int writeError = writeWhole(fd, bytes);
    const int error = writeError == 0 && ::fsync(fd) != 0 ? errno : writeError;
    if (error != 0) {
        const Message cause = SystemCause(error);
        // No part of an entry stays behind.
        if (::ftruncate(fd, *before) == 0)
            ::fsync(fd);
        return Failure(Message("Cannot write to file \"%1\". %2.").arg(path).arg(cause));
    }
    return {};
}

QString TotalsText(int steps, const QStringList &messages)
{
    return MessageText(messages, MessageItem::CalculationsPerformed) + u' ' + QString::number(steps) + u'\r'
        + MessageText(messages, MessageItem::LogFileUpdated);
}
