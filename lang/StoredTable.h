// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TableBuilder.h"

#include <QByteArray>

// The stored form of a translation table: UTF-16LE text without byte-order
// mark (or 8-bit Windows-1252 text), CR LF line ends, the eleven section
// header lines in order, each followed by its entry lines (TableLine.h).
// The extended entries are stored apart (ExtendedEntries.h).

// Reads the table's stored bytes.
TableReadResult ReadStoredTable(const QByteArray &bytes);
// Writes the sections of `table` in the stored form (UTF-16LE). The table
// must be storable: see StorableFaults.
QByteArray WriteStoredTable(const TranslationTable &table);
// Why a table, its extended entries included, cannot be stored faithfully;
// empty when it can.
[[nodiscard]] QStringList StorableFaults(const TranslationTable &table);
