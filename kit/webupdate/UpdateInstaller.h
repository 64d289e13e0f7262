// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ControlFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes verified update files into the installation folder. Every file is
// first written in full beside its target (a temporary file of QSaveFile);
// only when all of them are written are they renamed over their targets, so
// a failure leaves the folder as it was. Names must be plain file names
// and among releaseFiles, the program's own files; a target that is a symbolic link or not a regular file is refused rather
// than followed. Returns an empty text on success, else what went wrong.
QString InstallUpdateFiles(const QString &folder, const QList<AnnouncedFile> &files,
                           const QList<QByteArray> &contents, const QStringList &releaseFiles);
