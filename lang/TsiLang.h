// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TranslationTable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class TsiLangDispatcher;

// The translator of one window ("siLang", a child of the window): holds the
// window's translation table and applies one of its six columns to the window.
class TsiLang : public QObject
{
    Q_OBJECT
public:
    // Sets the property at a table path ("btnClose.Caption", "edtNumero.Hint",
    // ...) to a QString or, for lists, a QStringList. Returns false when it
    // does not know the path; the translator then tries SetPropertyPath.
    // Returning true without setting anything deliberately leaves a property
    // alone.
    using PathResolver = std::function<bool(QObject *window, const QString &path, const QVariant &value)>;

    // A path that starts with one of skippedPrefixes ("WebUpdate.") is never
    // set: the window keeps what it names as it is, whatever the table says.
    TsiLang(QObject *window, TranslationTable table, PathResolver resolver = {}, QStringList skippedPrefixes = {});
    // The same with the table read by loadTable when a language is first
    // applied: a window shown in its designed language never reads it.
    using TableLoader = std::function<TranslationTable()>;
    TsiLang(QObject *window, TableLoader loadTable, PathResolver resolver = {}, QStringList skippedPrefixes = {});

    // Follows the dispatcher's active language from now on, applying it at
    // once when it differs from the translator's own (1 at creation).
    void setLangDispatcher(TsiLangDispatcher *dispatcher);

    int ActiveLanguage() const { return m_language; }
    // Applies column `language` (1 to 6) of the table to the window; other
    // numbers do nothing. Empty cells, unknown names and properties, and
    // excluded properties are passed over without a word.
    void ApplyLanguage(int language);

    static QStringList DesignedExcludedProperties();

private:
    void applyPath(const QString &path, const QVariant &value, const QStringList &exclusions);

    QObject *m_window;
    TranslationTable m_table;
    TableLoader m_loadTable;
    PathResolver m_resolver;
    QStringList m_skippedPrefixes;
    QPointer<TsiLangDispatcher> m_dispatcher;
    int m_language = 1;
};
