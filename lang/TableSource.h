// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TableBuilder.h"

// The source form of a translation table, kept in the repository so that a
// review shows every changed word: UTF-8 text, one line per stored line.
//
//   # a comment             blank lines and lines beginning with "#" are skipped
//   stCaptions_Unicode      a section header
//   ajuda1|Ajuda|Hilfe|...| an entry: "|" stands for the delimiter U+0001
//   ExtendedTranslations    the extended entries follow, one per line:
//   DBChart.LeftAxis.Title.Caption tkUString|valor|Wert|...|
//
// Escapes inside a line: \r carriage return, \n line feed, \| a bar, \\ a
// backslash.
TableReadResult ReadTableSource(const QString &source);
