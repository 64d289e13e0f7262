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

RegularFileReader::~RegularFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RegularFileReader::open()
{
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    m_fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_missing = errno == ENOENT;
        m_error = SystemCause(errno);
        return false;
    }
    struct stat info;
    if (::fstat(m_fd, &info) != 0) {
        m_error = SystemCause(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        m_error = S_ISDIR(info.st_mode) ? SystemCause(EISDIR) : Message("It is not a regular file.");
        return false;
    }
    ::fcntl(m_fd, F_SETFL, 0); // blocking reads from here on
    m_size = info.st_size;
    return true;
}

qint64 RegularFileReader::read(char *data, qint64 maxSize)
{
    for (;;) {
        const ssize_t count = ::read(m_fd, data, size_t(maxSize));
        if (count >= 0)
            return count;
        if (errno != EINTR) {
            m_error = SystemCause(errno);
            return -1;
        }
    }
}

std::optional<QByteArray> ReadTextFile(const QString &path, Message *problem)
{
    const auto report = [&](const Message &cause) -> std::optional<QByteArray> {
        if (problem)
            *problem = Message("Cannot read \"%1\". %2").arg(path).arg(cause);
        return std::nullopt;
    };
    RegularFileReader file(path);
    if (!file.open())
        return file.missing() ? std::nullopt : report(file.error());
    const Message tooLarge = Message("It is larger than %1 KiB, far more than a settings file holds.")
                                 .arg(QString::number(MaxTextFileBytes / 1024));
    if (file.size() > MaxTextFileBytes)
        return report(tooLarge);
    // The file may grow while it is read: never read past the limit.
    QByteArray bytes;
    char block[16 * 1024];
    for (;;) {
        const qint64 count = file.read(block, sizeof block);
        if (count < 0)
            return report(file.error());
        if (count == 0)
            break;
        bytes.append(block, count);
        if (bytes.size() > MaxTextFileBytes)
            return report(tooLarge);
    }
    return bytes;
}
