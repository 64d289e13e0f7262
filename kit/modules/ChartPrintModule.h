// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QtPlugin>

#include "Result.h"

#include <functional>

class QPainter;
class QRectF;
class QSizeF;

// Draws the chart with painter, scaled into target.
using ChartDrawing = std::function<void(QPainter *painter, const QRectF &target)>;

// The module "quillora-print".
class ChartPrintModule
{
public:
    virtual ~ChartPrintModule() = default;
    // Prints a chart of the given size on the default printer, without a
    // dialog. Fails when there is no default printer or it refuses the job.
    [[nodiscard]] virtual Result<> printOnDefaultPrinter(const QSizeF &chart, const ChartDrawing &draw) = 0;
};

#define ChartPrintModule_iid "org.quillora.ChartPrintModule/1"
Q_DECLARE_INTERFACE(ChartPrintModule, ChartPrintModule_iid)
