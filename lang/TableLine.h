// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TranslationTable.h"

#include <optional>

// The line format of a translation table, the same in the stored form and,
// once its escapes are resolved, in the source form. An entry line is
//   name U+0001 cell U+0001 cell U+0001 ...
// and a line without the delimiter is a section header. Inside a cell
// U+0019 stands for CR and U+001A for LF.

inline constexpr QChar LangDelim = QChar(0x0001);
inline constexpr QChar StoredCR = QChar(0x0019);
inline constexpr QChar StoredLF = QChar(0x001A);

// Splits an entry line at its delimiters: cells are the texts that a
// delimiter follows, U+0019/U+001A turned back into CR/LF. A line without a
// delimiter is no entry line and gives no entry.
[[nodiscard]] std::optional<TranslationEntry> ReadEntryLine(const QString &line);
// The entry as one line, without line end.
QString WriteEntryLine(const TranslationEntry &entry);
// Why the entry cannot be written as a line that reads back the same (a
// name or cell holding the delimiter or a line break where none is
// allowed); empty when it can.
[[nodiscard]] QStringList EntryLineFaults(const TranslationEntry &entry);
