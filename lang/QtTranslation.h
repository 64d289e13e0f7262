// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Languages.h"

#include <QMutex>
#include <QTranslator>

#include <cstring>

// Qt asks every translator which way the language is written each time one
// is installed ("QT_LAYOUT_DIRECTION" in QGuiApplication). All six
// interface languages are written left to right, Qt's answer when no
// translator gives one, so the question is answered without reading a file.
inline bool AsksForLayoutDirection(const char *context, const char *sourceText)
{
    return context && sourceText && std::strcmp(context, "QGuiApplication") == 0
        && std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0;
}

// Qt's own translation of one interface language (qtbase_<locale>.qm: the
// entry field's menu, the standard buttons), for the language's own country
// or else another country of the same language (Qt ships Portuguese only as
// pt_BR). The file is read when Qt first asks for a text, so a start that
// shows none of Qt's texts reads no file; English needs none.
class QtTranslation : public QTranslator
{
    Q_OBJECT
public:
    explicit QtTranslation(LanguageNumber language, QObject *parent = nullptr);

    void setLanguage(LanguageNumber language);
    // Whether the language's file is there (reads it when not read yet).
    bool isLoaded() const;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    // Never empty to Qt, so that it is installed before it is read.
    bool isEmpty() const override { return false; }

private:
    void loadFile() const; // with m_lock held

    mutable QMutex m_lock; // Qt asks from any thread
    LanguageNumber m_language;
    mutable bool m_read = false;
    mutable QTranslator m_file;
};
