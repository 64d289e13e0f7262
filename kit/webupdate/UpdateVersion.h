// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QString>

#include <compare>
#include <optional>

// A program version of one to four dotted decimal parts ("1.0.0.58");
// missing parts count as 0, so "1.2" equals "1.2.0.0".
class UpdateVersion
{
public:
    static std::optional<UpdateVersion> parse(const QString &text);

    QString toString() const;
    std::strong_ordering operator<=>(const UpdateVersion &other) const;
    bool operator==(const UpdateVersion &other) const { return (*this <=> other) == 0; }

private:
    QList<quint32> m_parts; // always four
};
