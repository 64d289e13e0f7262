// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramVersion.h"

QString VersionText(unsigned major, unsigned minor, unsigned release, unsigned build)
{
    // Each arg() fills the lowest-numbered place left, so the order of the calls counts: 2, 1, 0,
    // 7 gives "2.1.0, build 7".
    return QStringLiteral("%1.%2.%3, build %4").arg(major).arg(minor).arg(release).arg(build);
}

QString ProgramVersionText()
{
    return VersionText(QUILLORA_VERSION_MAJOR, QUILLORA_VERSION_MINOR, QUILLORA_VERSION_PATCH, QUILLORA_VERSION_TWEAK);
}

QString ProgramVersion()
{
    // Dots only: UpdateCheck passes this form to the update component as the current version.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(QUILLORA_VERSION_MAJOR)
        .arg(QUILLORA_VERSION_MINOR)
        .arg(QUILLORA_VERSION_PATCH)
        .arg(QUILLORA_VERSION_TWEAK);
}
