// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QtGlobal>

// The Collatz rule and the texts of its steps.
namespace Collatz {

// True when the entry may be calculated: ASCII digits only, value at least 2.
bool IsCalculableEntry(const QString &entryText);

// The entry's value, as a signed 32-bit number widened to 64 bits.
qint64 EntryValue(const QString &entryText);

// Odd: three times plus one; even: half.
inline qint64 NextValue(qint64 value)
{
    return (value & 1) ? 3 * value + 1 : value / 2;
}

// "3 * v + 1" for an odd value before the step, "v / 2" for an even one.
QString StepText(qint64 valueBefore);

} // namespace Collatz
