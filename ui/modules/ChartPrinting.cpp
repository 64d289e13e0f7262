// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ChartPrinting.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QRectF ChartPageRect(const QSizeF &chart, const QSizeF &page)
{
    if (chart.width() > chart.height()) {
        const double width = page.width() * 0.70;
        const double height = width * chart.height() / chart.width();
        return {page.width() * 0.15, (page.height() - height) / 2, width, height};
    }
    const double height = page.height() * 0.70;
    const double width = height * chart.width() / chart.height();
    return {(page.width() - width) / 2, page.height() * 0.15, width, height};
}

Result<> PrintChart(const QSizeF &chart, const ChartDrawing &draw, QPrinter &printer)
{
    printer.setDocName(QStringLiteral("DBChart"));
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return Failure(Message("The printer refused the print job \"DBChart\"."));
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    draw(&painter, ChartPageRect(chart, page));
    if (!painter.end())
        return Failure(Message("The print job \"DBChart\" could not be completed."));
    return {};
}

Result<> PrintChartOnDefaultPrinter(const QSizeF &chart, const ChartDrawing &draw)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return Failure(Message("The chart cannot be printed: no default printer is set up on this computer."));
    QPrinter printer(target, QPrinter::HighResolution);
    return PrintChart(chart, draw, printer);
}
