// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "MessageTranslator.h"

#include "TableResource.h"

namespace {

const QString MessagesSection = QStringLiteral("stStrings_Unicode");
const QString QtTextsSection = QStringLiteral("stDlgsCaptions_Unicode");

QString qtKey(const QString &context, const QString &source)
{
    return context + u'\n' + source;
}

// Qt's own classes ask under their class names (QLineEdit, QPlatformTheme, ...);
// their texts are Qt's translations' to give.
bool isQtContext(const char *context)
{
    return context && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z';
}

} // namespace

MessageTranslator::MessageTranslator(QObject *parent)
    : QTranslator(parent)
{
    setObjectName(QStringLiteral("MessageTranslator"));
    const TranslationTable table = LoadTable();
    if (const TranslationSection *messages = table.section(MessagesSection))
        for (const TranslationEntry &entry : messages->entries)
            m_rows.insert(entry.cell(int(LanguageNumber::English)), entry.cells);
    if (const TranslationSection *qtTexts = table.section(QtTextsSection))
        for (const TranslationEntry &entry : qtTexts->entries)
            m_qtRows.insert(qtKey(entry.name, entry.cell(int(LanguageNumber::English))), entry.cells);
}

TranslationTable MessageTranslator::LoadTable()
{
    return LoadTranslationTable(QStringLiteral("Messages")).table;
}

QString MessageTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!sourceText)
        return {};
    const QString source = QString::fromUtf8(sourceText);
    // Qt goes on to the next translator only for a null text: an empty cell
    // leaves the text to Qt's translation.
    const auto cell = [this](const QStringList &cells) {
        const QString text = cells.value(int(m_language) - 1);
        return text.isEmpty() ? QString() : text;
    };
    if (isQtContext(context))
        return cell(m_qtRows.value(qtKey(QString::fromUtf8(context), source)));
    const auto row = m_rows.constFind(source);
    return row != m_rows.constEnd() ? cell(*row) : QString();
}
