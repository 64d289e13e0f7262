// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProtectedFiles.h"

#include "CipherFile.h"
#include "FileReplacement.h"
#include "ProfileFile.h"
#include "RegularFileReader.h"
#include "WorkFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

bool isWorkingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

} // namespace

ProtectedFiles::ProtectedFiles(const AppPaths &paths, const QString &password)
    : m_paths(paths)
    , m_password(password)
{
}

Result<> ProtectedFiles::restoreSettings()
{
    FileReplacement::removeLeftovers(m_paths.protectedSettings());
    FileReplacement::removeLeftovers(m_paths.protectedDatabase());
    if (const Result<> prepared = PrepareWorkFolder(m_paths.workFolder()); !prepared)
        return prepared;
    struct stat info;
    if (::lstat(QFile::encodeName(m_paths.protectedSettings()).constData(), &info) != 0) {
        if (errno == ENOENT)
            return setSettings(Settings::Missing);
    } else if (S_ISREG(info.st_mode) && info.st_size > MaxTextFileBytes) {
        return setSettings(Settings::Unusable);
    }
    if (const Result<> deciphered = CipherFile(m_paths.protectedSettings(), m_paths.workingSettings(), m_password,
                                               false, FileReplacement::Durability::WorkingCopy);
        !deciphered)
        return deciphered;
    if (const Result<std::optional<QByteArray>> text = ReadTextFile(m_paths.workingSettings());
        text && *text && ProfileFile::isProfileText(**text))
        return setSettings(Settings::Restored);
    QFile::remove(m_paths.workingSettings());
    return setSettings(Settings::Unusable);
}

Result<> ProtectedFiles::setSettings(Settings settings)
{
    m_settings = settings;
    return {};
}

Result<> ProtectedFiles::restoreDatabase() const
{
    return CipherFile(m_paths.protectedDatabase(), m_paths.workingDatabase(), m_password, false,
                      FileReplacement::Durability::WorkingCopy);
}

Result<> ProtectedFiles::protect() const
{
    if (m_settings != Settings::Unusable && isWorkingFile(m_paths.workingSettings()))
        if (const Result<> done = CipherFile(m_paths.workingSettings(), m_paths.protectedSettings(), m_password, true);
            !done)
            return done;
    if (isWorkingFile(m_paths.workingDatabase()))
        if (const Result<> done = CipherFile(m_paths.workingDatabase(), m_paths.protectedDatabase(), m_password, true);
            !done)
            return done;
    RemoveWorkFolder(
        m_paths.workFolder(),
        {QFileInfo(m_paths.workingSettings()).fileName(), QFileInfo(m_paths.workingDatabase()).fileName()});
    return {};
}
