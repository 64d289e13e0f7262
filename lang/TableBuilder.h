// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TranslationTable.h"

#include <QSet>
#include <QStringList>

// What a reader of a translation table gives back: everything that could be
// read, and what was wrong with the input. A table with problems still
// translates what it holds.
struct [[nodiscard]] TableReadResult
{
    TranslationTable table;
    QStringList problems; // empty when the input was sound
};

// Builds a table from its lines, one at a time (section header or entry
// line, without line end, in the line format of TableLine.h); shared by the
// stored form and the source form.
class TableBuilder
{
public:
    // `where` names the line in a problem report.
    void addLine(const QString &line, const QString &where);
    void addProblem(const QString &problem);
    // The table, and as problems every section that never began.
    TableReadResult finish();

private:
    TableReadResult m_result;
    TranslationSection *m_current = nullptr;
    QSet<QString> m_headers;
};
