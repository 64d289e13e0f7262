// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "uSettings.h"

#include "ProfileFile.h"
#include "siLangDispatcher.h"

#include <QFileInfo>
#include <QWidget>

namespace {

const QString General = QStringLiteral("General");

int readInteger(const ProfileFile &profile, const QString &key, int current)
{
    const auto text = profile.value(General, key);
    if (!text)
        return current;
    return ParseProfileInteger(*text).value_or(current);
}

} // namespace

bool LoadSettings(const QString &path, QWidget *window, TsiLangDispatcher *dispatcher)
{
    if (!QFileInfo(path).isFile()) {
        ResetSettings(window, dispatcher);
        SaveSettings(path, window, dispatcher);
        return false;
    }
    const ProfileFile profile = ProfileFile::load(path);
    const bool stored = profile.value(General, QStringLiteral("Left")).has_value()
        || profile.value(General, QStringLiteral("Top")).has_value();
    window->move(readInteger(profile, QStringLiteral("Left"), window->x()),
                 readInteger(profile, QStringLiteral("Top"), window->y()));
    const int storedLanguage = readInteger(profile, QStringLiteral("Lang"), int(dispatcher->ActiveLanguage()));
    dispatcher->setActiveLanguage(storedLanguage);
    return stored;
}

void SaveSettings(const QString &path, const QWidget *window, const TsiLangDispatcher *dispatcher)
{
    ProfileFile profile = ProfileFile::load(path);
    profile.setValue(General, QStringLiteral("Left"), QString::number(window->x()));
    profile.setValue(General, QStringLiteral("Top"), QString::number(window->y()));
    profile.setValue(General, QStringLiteral("Lang"), QString::number(int(dispatcher->ActiveLanguage())));
    profile.save(path);
}

void ResetSettings(QWidget *window, TsiLangDispatcher *dispatcher)
{
    window->move(0, 0);
    dispatcher->setActiveLanguage(LanguageNumber::Portuguese);
}

std::optional<LanguageNumber> StoredLanguage(const QString &path)
{
    return ToLanguageNumber(readInteger(ProfileFile::load(path), QStringLiteral("Lang"), 0));
}
