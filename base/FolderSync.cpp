// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "FolderSync.h"

#include "UniqueFd.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int SyncFolder(const QString &folder)
{
    UniqueFd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return errno;
    // Some file systems cannot sync a folder and say so with EINVAL or
    // ENOTSUP (several FUSE and network file systems, which keep an entry
    // with the file's own sync or on their server). Nothing more can be done
    // there, and failing would refuse every save and every update on them,
    // so it counts as done. Every other error (EIO above all) is a failure.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return errno;
    return fd.close();
}

int SyncParentFolder(const QString &path)
{
    return SyncFolder(QFileInfo(path).path());
}
