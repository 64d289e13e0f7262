// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TranslationTable.h"

#include <QByteArray>

// The extended entries of a window, stored apart from its table: their
// number, then for each its identifier, property type and cells, the cells
// as one ValuesEx block (bytes FF FE, then each cell in UTF-16LE followed by
// the delimiter U+0001).
//
// A reader gives back what it could read before any damage, and what was
// wrong; the problems are empty when the input was sound.

struct [[nodiscard]] CellsReadResult
{
    QStringList cells;
    QStringList problems;
};

struct [[nodiscard]] ExtendedReadResult
{
    QList<ExtendedEntry> entries;
    QStringList problems;
};

QByteArray WriteValuesEx(const QStringList &cells);
CellsReadResult ReadValuesEx(const QByteArray &block);

QByteArray WriteExtendedEntries(const QList<ExtendedEntry> &entries);
ExtendedReadResult ReadExtendedEntries(const QByteArray &bytes);
// Why the entries cannot be stored faithfully (a cell holding the
// delimiter); empty when they can.
[[nodiscard]] QStringList ExtendedEntryFaults(const QList<ExtendedEntry> &entries);
