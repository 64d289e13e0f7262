// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ChartLocale.h"

namespace {

bool groupsEveryThreeDigits(const QLocale &locale)
{
    const QStringList groups = {QStringLiteral("1"), QStringLiteral("234"), QStringLiteral("567"),
                                QStringLiteral("890")};
    return locale.toString(1234567890.0, 'f', 0) == groups.join(locale.groupSeparator());
}

bool sameSeparators(const QLocale &a, const QLocale &b)
{
    return a.groupSeparator() == b.groupSeparator() && a.decimalPoint() == b.decimalPoint()
        && a.negativeSign() == b.negativeSign() && a.zeroDigit() == b.zeroDigit();
}

} // namespace

QLocale ChartLocale(const QLocale &locale)
{
    if (locale.zeroDigit() != u"0" || groupsEveryThreeDigits(locale))
        return locale;
    const QList<QLocale> candidates = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                               QLocale::AnyTerritory);
    for (const QLocale &candidate : candidates)
        if (sameSeparators(candidate, locale) && groupsEveryThreeDigits(candidate))
            return candidate;
    return locale;
}
