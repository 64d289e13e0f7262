// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TranslationTable.h"

#include <QByteArray>
#include <QSet>

#include <optional>

// The stored form of a translation table: UTF-16LE text without byte-order
// mark (or 8-bit Windows-1252 text), CR LF line ends, the eleven section
// header lines in order, and entry lines of the form
//   name U+0001 cell U+0001 cell U+0001 ...
// Inside a cell U+0019 stands for CR and U+001A for LF.

struct TableReadResult
{
    TranslationTable table; // everything that could be read
    QStringList problems;   // what was wrong with the input; empty when it was sound
};

inline constexpr QChar LangDelim = QChar(0x0001);

// Reads the table's stored bytes.
TableReadResult ReadStoredTable(const QByteArray &bytes);

// Builds a table from its lines, one at a time (section header or entry line,
// without line end); shared by the stored form and the source form.
class TableBuilder
{
public:
    // `where` names the line in a problem report.
    void addLine(const QString &line, const QString &where);
    void addProblem(const QString &problem);
    TableReadResult finish();

private:
    TableReadResult m_result;
    TranslationSection *m_current = nullptr;
    QSet<QString> m_headers;
};

// Splits an entry line at its delimiters: cells are the texts that a
// delimiter follows, U+0019/U+001A turned back into CR/LF. A line without a
// delimiter is no entry line and gives no entry.
std::optional<TranslationEntry> ReadEntryLine(const QString &line);

// Writes the sections of `table` in the stored form (UTF-16LE). The table
// must be storable: see StorableFaults.
QByteArray WriteStoredTable(const TranslationTable &table);
// Why a table cannot be stored faithfully (a name or cell holding the
// delimiter or a line break where none is allowed); empty when it can.
QStringList StorableFaults(const TranslationTable &table);

// The cells of one extended entry: bytes FF FE, then each cell in UTF-16LE
// followed by U+0001.
QByteArray WriteValuesEx(const QStringList &cells);
// Returns false when the block lacks its byte-order mark or is cut inside a
// character; `cells` then holds what could be read.
bool ReadValuesEx(const QByteArray &block, QStringList *cells);

// All extended entries of a window with their identifiers and property types,
// each entry's cells kept as its ValuesEx block.
QByteArray WriteExtendedEntries(const QList<ExtendedEntry> &entries);
// Returns false for damaged input; `entries` then holds the entries read
// before the damage.
bool ReadExtendedEntries(const QByteArray &bytes, QList<ExtendedEntry> *entries);
