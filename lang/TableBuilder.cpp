// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TableBuilder.h"

#include "TableLine.h"

void TableBuilder::addLine(const QString &line, const QString &where)
{
    if (line.isEmpty()) {
        m_result.problems.append(where + QStringLiteral("empty line."));
    } else if (const std::optional<TranslationEntry> entry = ReadEntryLine(line)) {
        if (m_current)
            m_current->entries.append(*entry);
        else
            m_result.problems.append(where + QStringLiteral("entry outside a known section."));
    } else {
        m_current = m_result.table.section(line);
        if (m_current)
            m_headers.insert(line);
        else
            m_result.problems.append(where + QStringLiteral("unknown section; its entries are passed over."));
    }
}

void TableBuilder::addProblem(const QString &problem)
{
    m_result.problems.append(problem);
}

TableReadResult TableBuilder::finish()
{
    for (const QString &name : TranslationTable::SectionNames()) {
        if (!m_headers.contains(name))
            m_result.problems.append(QStringLiteral("Section %1 is missing.").arg(name));
    }
    return std::move(m_result);
}
