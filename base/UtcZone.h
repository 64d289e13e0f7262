// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
#pragma once

#include <QDateTime>
#include <QTimeZone>

// UTC for QDateTime's constructors and fromSecsSinceEpoch(): Qt 6.5 names it
// as a time zone, and later releases deprecate Qt::UTC, which is all that
// Qt 6.4 has. Either way the date-time is in UTC, so its ISO text ends in "Z".
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
inline QTimeZone UtcZone()
{
    return QTimeZone(QTimeZone::UTC);
}
#else
inline Qt::TimeSpec UtcZone()
{
    return Qt::UTC;
}
#endif
