// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateInstaller.h"

#include "SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace {

QString refusal(const QString &folder, const AnnouncedFile &file, const QByteArray &content,
                const QStringList &releaseFiles)
{
    if (!IsSafeUpdateFileName(file.name))
        return QStringLiteral("\"%1\" is not a plain file name").arg(file.name);
    if (!releaseFiles.contains(file.name))
        return QStringLiteral("%1 is not a file of the program").arg(file.name);
    if (content.size() != file.size)
        return QStringLiteral("%1 is not of its announced size").arg(file.name);
    const QFileInfo target(QDir(folder).filePath(file.name));
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return QStringLiteral("%1 exists and is not a regular file").arg(target.filePath());
    return {};
}

} // namespace

QString InstallUpdateFiles(const QString &folder, const QList<AnnouncedFile> &files,
                           const QList<QByteArray> &contents, const QStringList &releaseFiles)
{
    if (files.size() != contents.size() || !QFileInfo(folder).isDir())
        return QStringLiteral("nothing to install into %1").arg(folder);
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (qsizetype n = 0; n < files.size(); ++n) {
        if (const QString why = refusal(folder, files[n], contents[n], releaseFiles); !why.isEmpty())
            return why; // the QSaveFiles written so far discard their temporary files
        auto &file = written.emplace_back(std::make_unique<QSaveFile>(QDir(folder).filePath(files[n].name)));
        if (!file->open(QIODevice::WriteOnly) || file->write(contents[n]) != contents[n].size())
            return QStringLiteral("%1: %2").arg(file->fileName(), file->errorString());
    }
    for (auto &file : written)
        if (!file->commit())
            return QStringLiteral("%1: %2").arg(file->fileName(), file->errorString());
    return {};
}
