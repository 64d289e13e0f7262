// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// The one definition of the result table, for the program's tools, its tests
// and its benchmarks.
inline const QString NumeroTableDefinition = QStringLiteral(
    "CREATE TABLE numero (ocorrencia INTEGER, calculo CHAR(100), valor DOUBLE)");

// Creates a new SQLite file at path holding the empty table "numero". Returns
// an empty text on success, else what went wrong (the path named); an
// existing file is never touched.
QString CreateEmptyDatabase(const QString &path);
