// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallationSettings.h"

#include "ProfileFile.h"

#include <QDir>

namespace {

const QString Section = QStringLiteral("Installation");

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
    if (const auto key = profile.value(Section, QStringLiteral("UpdatePublicKey"))) {
        const QByteArray bytes = QByteArray::fromHex(key->toLatin1());
        if (bytes.size() == 32 && bytes.toHex() == key->toLatin1().toLower())
            settings.updatePublicKey = bytes;
        else if (!key->isEmpty())
            settings.problems << Message("%1: UpdatePublicKey is not 64 hexadecimal digits; "
                                         "no update will be installed.")
                                     .arg(path);
    }
    return settings;
}
