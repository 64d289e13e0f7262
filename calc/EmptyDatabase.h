// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QString>

// The one definition of the result table, for the program's tools, its tests
// and its benchmarks.
inline const QString NumeroTableDefinition = QStringLiteral(
    "CREATE TABLE numero (ocorrencia INTEGER, calculo CHAR(100), valor DOUBLE)");

// Creates a new SQLite file at path holding the empty table "numero". A
// failure says what went wrong, naming the path; an existing file is never
// touched.
[[nodiscard]] Result<> CreateEmptyDatabase(const QString &path);
