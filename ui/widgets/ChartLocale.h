// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLocale>

// The locale the chart writes its axis labels in: the given one, unless it
// leaves the first thousands unseparated in large numbers ("2011 851 838",
// as Qt 6.4 does for pt_PT, es_ES and a few others); then a locale with the
// same separators that groups every three digits.
QLocale ChartLocale(const QLocale &locale);
