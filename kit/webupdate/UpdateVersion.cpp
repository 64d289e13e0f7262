// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateVersion.h"

#include <QStringList>

#include <algorithm>

std::optional<UpdateVersion> UpdateVersion::parse(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() > 4)
        return std::nullopt;
    UpdateVersion version;
    for (const QString &part : parts) {
        // Plain digits only: no sign, blanks or hexadecimal.
        if (part.isEmpty() || part.size() > 9
            || !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        version.m_parts << part.toUInt();
    }
    while (version.m_parts.size() < 4)
        version.m_parts << 0;
    return version;
}

QString UpdateVersion::toString() const
{
    QStringList parts;
    for (quint32 part : m_parts)
        parts << QString::number(part);
    return parts.join(u'.');
}

std::strong_ordering UpdateVersion::operator<=>(const UpdateVersion &other) const
{
    return std::lexicographical_compare_three_way(m_parts.begin(), m_parts.end(), other.m_parts.begin(),
                                                  other.m_parts.end());
}
