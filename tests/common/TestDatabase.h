// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "EmptyDatabase.h"

#include <QDir>
#include <QString>

// Creates AppFolder/d/collatz.db holding the empty table "numero".
inline bool CreateWorkingDatabase(const QString &appFolder)
{
    QDir(appFolder).mkpath(QStringLiteral("d"));
    return CreateEmptyDatabase(QDir(appFolder).filePath(QStringLiteral("d/collatz.db"))).ok();
}
