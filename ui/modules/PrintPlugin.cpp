// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ChartPrinting.h"

#include <QObject>

// The module "quillora-print": Qt Print Support and the printing system's
// library are loaded when a chart is first printed.
class PrintPlugin : public QObject, public ChartPrintModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ChartPrintModule_iid)
    Q_INTERFACES(ChartPrintModule)

public:
    Result<> printOnDefaultPrinter(const QSizeF &chart, const ChartDrawing &draw) override
    {
        return PrintChartOnDefaultPrinter(chart, draw);
    }
};

#include "PrintPlugin.moc"
