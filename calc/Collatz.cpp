// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Collatz.h"

#include <algorithm>

namespace Collatz {

bool IsCalculableEntry(const QString &entryText)
{
    if (entryText.isEmpty() || entryText.size() > 9)
        return false;
    const bool digitsOnly = std::all_of(entryText.begin(), entryText.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digitsOnly && EntryValue(entryText) >= 2;
}

qint64 EntryValue(const QString &entryText)
{
    return qint64(entryText.toInt());
}

QString StepText(qint64 valueBefore)
{
    return (valueBefore & 1) ? QStringLiteral("3 * %1 + 1").arg(valueBefore)
                             : QStringLiteral("%1 / 2").arg(valueBefore);
}

} // namespace Collatz
