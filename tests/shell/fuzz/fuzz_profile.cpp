// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Feeds arbitrary bytes to the profile reader behind collatz.ini and
// quillora.conf, and to its check for settings text. Whatever it reads, a
// value written must read back, and the written file must read back with
// the same values.

#include "ProfileFile.h"

#include <cstdlib>

namespace {

// The keys the program reads.
const struct
{
    const char *section;
    const char *key;
} Keys[] = {
    {"Installation", "CipherPassword"},
    {"Installation", "UpdateHost"},
    {"Installation", "UpdateTimeout"},
    {"Installation", "UpdatePublicKey"},
    {"Installation", "UpdateRootKeys"},
    {"Installation", "UpdateRootThreshold"},
    {"Installation", "UpdateRootNumber"},
    {"General", "Lang"},
    {"General", "Top"},
    {"General", "Left"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileFile::isProfileText(bytes);
    ProfileFile profile = ProfileFile::fromText(QString::fromUtf8(bytes));
    for (const auto &key : Keys) {
        if (const auto value = profile.value(QLatin1String(key.section), QLatin1String(key.key)))
            ParseProfileInteger(*value);
    }

    profile.setValue(QStringLiteral("General"), QStringLiteral("Lang"), QStringLiteral("3"));
    if (profile.value(QStringLiteral("General"), QStringLiteral("Lang")) != QStringLiteral("3"))
        std::abort();

    const ProfileFile again = ProfileFile::fromText(QString::fromUtf8(profile.toBytes()));
    for (const auto &key : Keys) {
        const QString section = QLatin1String(key.section);
        const QString name = QLatin1String(key.key);
        if (again.value(section, name) != profile.value(section, name))
            std::abort();
    }
    return 0;
}
