// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallationSettings.h"

#include "ProfileFile.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace {

const QString Section = QStringLiteral("Installation");

// A key as 64 hexadecimal digits.
std::optional<QByteArray> readKey(const QString &text)
{
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    if (bytes.size() == 32 && bytes.toHex() == text.toLatin1().toLower())
        return bytes;
    return std::nullopt;
}

// The root of trust of updates. A root setting that cannot be used trusts
// no key at all: falling back to fewer keys or a lower threshold would
// believe more than the installation was told to.
void readUpdateRoot(InstallationSettings &settings, const ProfileFile &profile, const QString &path)
{
    QList<Message> problems;
    if (const auto key = profile.value(Section, QStringLiteral("UpdatePublicKey")); key && !key->isEmpty()) {
        if (const auto bytes = readKey(*key))
            settings.updateRootKeys << *bytes;
        else
            problems << Message("%1: UpdatePublicKey is not 64 hexadecimal digits; "
                                "no update will be installed.")
                            .arg(path);
    }
    if (const auto keys = profile.value(Section, QStringLiteral("UpdateRootKeys"))) {
        static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
        for (const QString &text : keys->split(separators, Qt::SkipEmptyParts)) {
            const auto bytes = readKey(text);
            if (!bytes) {
                problems << Message("%1: UpdateRootKeys is not a list of keys of 64 hexadecimal digits; "
                                    "no update will be installed.")
                                .arg(path);
                break;
            }
            if (!settings.updateRootKeys.contains(*bytes))
                settings.updateRootKeys << *bytes;
        }
    }
    if (const auto threshold = profile.value(Section, QStringLiteral("UpdateRootThreshold"))) {
        const auto number = ParseProfileInteger(*threshold);
        if (number && *number >= 1 && *number <= settings.updateRootKeys.size())
            settings.updateRootThreshold = *number;
        else
            problems << Message("%1: UpdateRootThreshold \"%2\" is not a number from 1 to the number of "
                                "root keys; no update will be installed.")
                            .arg(path)
                            .arg(*threshold);
    }
    if (const auto number = profile.value(Section, QStringLiteral("UpdateRootNumber"))) {
        const auto value = ParseProfileInteger(*number);
        if (value && *value >= 1)
            settings.updateRootNumber = quint64(*value);
        else
            problems << Message("%1: UpdateRootNumber \"%2\" is not a whole number from 1; "
                                "no update will be installed.")
                            .arg(path)
                            .arg(*number);
    }
    if (!problems.isEmpty())
        settings.updateRootKeys.clear();
    settings.problems << problems;
}

} // namespace

InstallationSettings InstallationSettings::load(const QString &appFolder)
{
    return loadFile(QDir(appFolder).filePath(fileName()));
}

InstallationSettings InstallationSettings::loadFile(const QString &path)
{
    InstallationSettings settings;
    const Result<ProfileFile> loaded = ProfileFile::load(path);
    if (!loaded)
        settings.problems << Message("%1 The default installation settings are used.").arg(loaded.error());
    const ProfileFile profile = loaded.valueOr(ProfileFile());

    if (const auto password = profile.value(Section, QStringLiteral("CipherPassword"))) {
        if (password->isEmpty())
            settings.problems << Message("%1: CipherPassword is empty; the default password is used.").arg(path);
        else
            settings.cipherPassword = *password;
    }
    if (const auto host = profile.value(Section, QStringLiteral("UpdateHost")))
        settings.updateHost = *host;
    if (const auto timeout = profile.value(Section, QStringLiteral("UpdateTimeout"))) {
        const auto seconds = ParseProfileInteger(*timeout);
        if (seconds && *seconds > 0 && *seconds <= 600)
            settings.updateTimeoutSeconds = *seconds;
        else
            settings.problems << Message("%1: UpdateTimeout \"%2\" is not a number of seconds "
                                         "from 1 to 600; %3 seconds are used.")
                                     .arg(path)
                                     .arg(*timeout)
                                     .arg(QString::number(DefaultUpdateTimeout));
    }
    readUpdateRoot(settings, profile, path);
    return settings;
}
