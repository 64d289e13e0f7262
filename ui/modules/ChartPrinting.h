// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ChartPrintModule.h"

#include <QRectF>
#include <QSizeF>

class QPrinter;

// Where a chart of the given size goes on a page: 15 % margins across its
// longer side, the other margins keeping the chart's proportions.
QRectF ChartPageRect(const QSizeF &chart, const QSizeF &page);

// Prints the chart as drawn, on one page of printer, as job "DBChart".
// Fails when the printer refuses the job.
[[nodiscard]] Result<> PrintChart(const QSizeF &chart, const ChartDrawing &draw, QPrinter &printer);

// Prints the chart on the default printer, without a dialog. Fails when
// there is no default printer or it refuses the job.
[[nodiscard]] Result<> PrintChartOnDefaultPrinter(const QSizeF &chart, const ChartDrawing &draw);
