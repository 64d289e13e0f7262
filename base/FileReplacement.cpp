// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "FileReplacement.h"

#include "FolderSync.h"
#include "PermissionCause.h"
#include "SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file's name: hidden, beside the destination, six random
// letters between a prefix and a suffix that no user gives a file of their
// own (".collatz.dll.quillora-Ab12Cd.tmp"), so that removing leftovers never
// takes a user's ".collatz.dll.backup".
QString TemporaryPrefix(const QFileInfo &destination)
{
    return QStringLiteral(".") + destination.fileName() + QStringLiteral(".quillora-");
}
const QByteArray TemporarySuffix = ".tmp";

} // namespace

FileReplacement::FileReplacement(const QString &destination, Durability durability)
    : m_destination(QFile::encodeName(destination))
    , m_durability(durability)
{
}

FileReplacement::~FileReplacement()
{
    discard();
}

Failure FileReplacement::fail(int error)
{
    discard();
    return Failure(SystemCause(error));
}

void FileReplacement::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

Result<> FileReplacement::open()
{
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat existing;
    const bool replacing = ::lstat(m_destination.constData(), &existing) == 0;
    if (replacing) {
        if (S_ISDIR(existing.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(existing.st_mode))
            return Failure(Message("It is not a regular file"));
        mode = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(errno);
    }

    const QFileInfo info(QFile::decodeName(m_destination));
    QByteArray pattern = QFile::encodeName(info.path() + u'/' + TemporaryPrefix(info)) + "XXXXXX" + TemporarySuffix;
    m_fd = ::mkostemps(pattern.data(), int(TemporarySuffix.size()), O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno);
    m_temporary = pattern;
    // The file keeps its owner: a replacement that cannot keep it fails
    // (only root may give a file away). Its group is kept where the user may.
    if (replacing && existing.st_uid != ::geteuid() && ::fchown(m_fd, existing.st_uid, existing.st_gid) != 0)
        return fail(errno);
    if (replacing && existing.st_gid != ::getegid()) {
        [[maybe_unused]] const int groupKept = ::fchown(m_fd, uid_t(-1), existing.st_gid);
    }
    if (::fchmod(m_fd, mode) != 0) {
        const int error = errno;
        discard();
        return Failure(PermissionCause(error));
    }
    return {};
}

Result<> FileReplacement::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        size -= written;
    }
    return {};
}

Result<> FileReplacement::commit()
{
    const bool synced = m_durability == Durability::Synced;
    if (synced && ::fsync(m_fd) != 0)
        return fail(errno);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(m_temporary.constData(), m_destination.constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    if (!synced)
        return {};
    if (const int error = SyncParentFolder(QFile::decodeName(m_destination)))
        return fail(error);
    return {};
}

void FileReplacement::removeLeftovers(const QString &destination)
{
    const QFileInfo info(destination);
    const QString prefix = TemporaryPrefix(info);
    const QDir folder = info.dir();
    // Exactly the names mkostemps() makes: the prefix and the suffix as
    // written, case included, around six letters or digits.
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}")
                                            + QRegularExpression::escape(QString::fromLatin1(TemporarySuffix))));
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (pattern.match(name).hasMatch())
            QFile::remove(folder.filePath(name)); // unlinks; a link is never followed
}
