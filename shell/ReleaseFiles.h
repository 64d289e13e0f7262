// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QStringList>

// What this program's releases are: the product and channel their control
// files name, and the files a build ships into the installation folder,
// which an update may therefore replace (the program, its modules and its
// companion tools). Everything else in the folder belongs to the user or to the
// installation (the protected settings and database, the log, the working
// folder, quillora.conf, the remembered update serial) and is never touched
// by an update, however it is signed.
inline const QString ReleaseProduct = QStringLiteral("Quillora");
inline const QString ReleaseChannel = QStringLiteral("stable");
QStringList ReleaseFileNames();
