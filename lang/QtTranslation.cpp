// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "QtTranslation.h"
#include "KeepErrno.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

QtTranslation::QtTranslation(LanguageNumber language, QObject *parent)
    : QTranslator(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("QtTranslation"));
}

void QtTranslation::setLanguage(LanguageNumber language)
{
    const QMutexLocker lock(&m_lock);
    if (language == m_language)
        return;
    m_language = language;
    m_read = false;
    (void)m_file.load(QString()); // empty until read: every text passes on
}

bool QtTranslation::isLoaded() const
{
    const QMutexLocker lock(&m_lock);
    if (!m_read)
        loadFile();
    return !m_file.isEmpty();
}

QString QtTranslation::translate(const char *context, const char *sourceText, const char *disambiguation, int n) const
{
    if (AsksForLayoutDirection(context, sourceText))
        return {};
    const QMutexLocker lock(&m_lock);
    if (!m_read)
        loadFile();
    return m_file.translate(context, sourceText, disambiguation, n);
}

void QtTranslation::loadFile() const
{
    const KeepErrno keepErrno;
    m_read = true;
    if (m_language == LanguageNumber::English) // Qt's own language
        return;
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QString locale = LanguageOf(m_language).locale;
    if (m_file.load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder.path()))
        return;
    const QStringList others = folder.entryList({QStringLiteral("qtbase_%1_*.qm").arg(locale.left(2))}, QDir::Files,
                                                QDir::Name);
    if (!others.isEmpty())
        (void)m_file.load(others.first(), folder.path());
}
