// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RegularFileReader.h"

#include "SystemCause.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileReader::RegularFileReader(const QString &path)
    : m_path(QFile::encodeName(path))
{
}

Result<> RegularFileReader::open()
{
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    m_fd = UniqueFd(::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!m_fd.valid()) {
        m_missing = errno == ENOENT;
        return Failure(SystemCause(errno));
    }
    struct stat info;
    if (::fstat(m_fd.get(), &info) != 0)
        return Failure(SystemCause(errno));
    if (!S_ISREG(info.st_mode))
        return Failure(S_ISDIR(info.st_mode) ? SystemCause(EISDIR) : Message("It is not a regular file"));
    ::fcntl(m_fd.get(), F_SETFL, 0); // blocking reads from here on
    m_size = info.st_size;
    return {};
}

Result<qint64> RegularFileReader::read(char *data, qint64 maxSize)
{
    for (;;) {
        const ssize_t count = ::read(m_fd.get(), data, size_t(maxSize));
        if (count >= 0)
            return qint64(count);
        if (errno != EINTR)
            return Failure(SystemCause(errno));
    }
}

Result<std::optional<QByteArray>> ReadTextFile(const QString &path)
{
    const auto unreadable = [&](const Message &cause) {
        return Failure(Message("Cannot read \"%1\". %2.").arg(path).arg(cause));
    };
    RegularFileReader file(path);
    if (const Result<> opened = file.open(); !opened) {
        if (file.missing())
            return std::optional<QByteArray>();
        return unreadable(opened.error());
    }
    const Message tooLarge = Message("It is larger than %1 KiB, far more than a settings file holds")
                                 .arg(QString::number(MaxTextFileBytes / 1024));
    if (file.size() > MaxTextFileBytes)
        return unreadable(tooLarge);
    // The file may grow while it is read: never read past the limit.
    QByteArray bytes;
    char block[16 * 1024];
    for (;;) {
        const Result<qint64> count = file.read(block, sizeof block);
        if (!count)
            return unreadable(count.error());
        if (*count == 0)
            break;
        bytes.append(block, *count);
        if (bytes.size() > MaxTextFileBytes)
            return unreadable(tooLarge);
    }
    return std::optional<QByteArray>(std::move(bytes));
}
