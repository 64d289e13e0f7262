// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "MessageTranslator.h"
#include "KeepErrno.h"

#include "QtTranslation.h"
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

// Qt goes on to the next translator only for a null text: an empty cell
// leaves the text to Qt's translation.
QString cellOrNull(const QString &cell)
{
    return cell.isEmpty() ? QString() : cell;
}

} // namespace

MessageTranslator::MessageTranslator(QObject *parent)
    : QTranslator(parent)
{
    setObjectName(QStringLiteral("MessageTranslator"));
}

TranslationTable MessageTranslator::LoadTable()
{
    return LoadTranslationTable(QStringLiteral("Messages")).table;
}

LanguageNumber MessageTranslator::language() const
{
    const QMutexLocker lock(&m_lock);
    return m_language;
}

void MessageTranslator::setLanguage(LanguageNumber language)
{
    const QMutexLocker lock(&m_lock);
    if (language == m_language)
        return;
    m_language = language;
    // The new column is read when a text is asked for next.
    m_loaded = false;
    m_rows.clear();
    m_qtRows.clear();
}

// Called with m_lock held.
void MessageTranslator::loadColumn() const
{
    const KeepErrno keepErrno;
    m_loaded = true;
    const TranslationTable table = LoadTable();
    if (const TranslationSection *messages = table.section(MessagesSection))
        for (const TranslationEntry &entry : messages->entries)
            m_rows.insert(entry.cell(int(LanguageNumber::English)), entry.cell(int(m_language)));
    if (const TranslationSection *qtTexts = table.section(QtTextsSection))
        for (const TranslationEntry &entry : qtTexts->entries)
            m_qtRows.insert(qtKey(entry.name, entry.cell(int(LanguageNumber::English))), entry.cell(int(m_language)));
}

QString MessageTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!sourceText || AsksForLayoutDirection(context, sourceText))
        return {};
    const QString source = QString::fromUtf8(sourceText);
    const QMutexLocker lock(&m_lock);
    if (!m_loaded)
        loadColumn();
    if (isQtContext(context))
        return cellOrNull(m_qtRows.value(qtKey(QString::fromUtf8(context), source)));
    const auto row = m_rows.constFind(source);
    return row != m_rows.constEnd() ? cellOrNull(*row) : QString();
}
