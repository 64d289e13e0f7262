// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "uSettings.h"

#include "ProfileFile.h"
#include "siLangDispatcher.h"

#include <QFileInfo>
#include <QWidget>

namespace {

const QString General = QStringLiteral("General");

// What the file holds; one that cannot be read holds nothing, and the
// current values stay.
ProfileFile readProfile(const QString &path)
{
    return ProfileFile::load(path).valueOr(ProfileFile());
}

int readInteger(const ProfileFile &profile, const QString &key, int current)
{
    const auto text = profile.value(General, key);
    if (!text)
        return current;
    return ParseProfileInteger(*text).value_or(current);
}

} // namespace

Result<bool> LoadSettings(const QString &path, QWidget *window, TsiLangDispatcher *dispatcher)
{
    if (!QFileInfo(path).isFile()) {
        ResetSettings(window, dispatcher);
        if (const Result<> saved = SaveSettings(path, window, dispatcher); !saved)
            return Failure(saved.error());
        return false;
    }
    const ProfileFile profile = readProfile(path);
    const bool stored = profile.value(General, QStringLiteral("Left")).has_value()
        || profile.value(General, QStringLiteral("Top")).has_value();
    window->move(readInteger(profile, QStringLiteral("Left"), window->x()),
                 readInteger(profile, QStringLiteral("Top"), window->y()));
    const int storedLanguage = readInteger(profile, QStringLiteral("Lang"), int(dispatcher->ActiveLanguage()));
    dispatcher->setActiveLanguage(storedLanguage);
    return stored;
}

Result<> SaveSettings(const QString &path, const QWidget *window, const TsiLangDispatcher *dispatcher)
{
    ProfileFile profile = readProfile(path);
    profile.setValue(General, QStringLiteral("Left"), QString::number(window->x()));
    profile.setValue(General, QStringLiteral("Top"), QString::number(window->y()));
    profile.setValue(General, QStringLiteral("Lang"), QString::number(int(dispatcher->ActiveLanguage())));
    // The working copy: the end sequence protects it, synced, right after.
    return profile.save(path, FileReplacement::Durability::WorkingCopy);
}

void ResetSettings(QWidget *window, TsiLangDispatcher *dispatcher)
{
    window->move(0, 0);
    dispatcher->setActiveLanguage(LanguageNumber::Portuguese);
}

std::optional<LanguageNumber> StoredLanguage(const QString &path)
{
    return ToLanguageNumber(readInteger(readProfile(path), QStringLiteral("Lang"), 0));
}
