// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "CaptionButton.h"
#include "ChartPrinting.h"
#include "DesignedControl.h"
#include "ModalAnswerer.h"
#include "ProgramModule.h"
#include "ResultChart.h"
#include "ResultGrid.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>

class PrintingTest : public QObject
{
    Q_OBJECT

    // The bounding box of everything that is not white on a page image.
    static QRect inkBox(const QImage &page)
    {
        int left = page.width(), top = page.height(), right = -1, bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 250) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

private slots:
    void marginRule_data()
    {
        QTest::addColumn<QSizeF>("chart");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("wide chart on portrait page")
            << QSizeF(667, 389) << QRectF(150, 0.5 * (1400 - 700 * 389 / 667.0), 700, 700 * 389 / 667.0);
        QTest::newRow("tall chart") << QSizeF(200, 400) << QRectF(0.5 * (1000 - 490), 210, 490, 980);
    }
    void marginRule()
    {
        QFETCH(QSizeF, chart);
        QFETCH(QRectF, expected);
        const QRectF rect = ChartPageRect(chart, QSizeF(1000, 1400));
        QCOMPARE(rect, expected);
    }

    void chartPrintedToPdf()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        const QString pdf = f.dir.filePath(QStringLiteral("chart.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ResultChart *chart = f.chart();
        const Result<> printed = PrintChart(
            chart->size(), [chart](QPainter *painter, const QRectF &target) { chart->render(painter, target); },
            printer);
        QVERIFY2(printed, printed ? "" : qPrintable(printed.error().english()));
        QCOMPARE(printer.docName(), QStringLiteral("DBChart"));

        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                      f.dir.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        QVERIFY2(!QFile::exists(f.dir.filePath(QStringLiteral("page-2.png"))), "more than one page");
        const QImage page(f.dir.filePath(QStringLiteral("page-1.png")));
        QVERIFY(!page.isNull());

        const QRect ink = inkBox(page);
        QVERIFY2(ink.isValid(), "the page is blank");
        // 15 % margins left and right; top and bottom keep the chart's proportions.
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Inch);
        const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Inch);
        const double dpi = 40;
        const QRectF expected = ChartPageRect(f.chart()->size(), paint.size() * dpi).translated(paint.topLeft() * dpi);
        QVERIFY2(std::abs(ink.left() - expected.left()) <= 3 && std::abs(ink.right() - expected.right()) <= 3
                     && std::abs(ink.top() - expected.top()) <= 3 && std::abs(ink.bottom() - expected.bottom()) <= 3,
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4, expected %5,%6 %7x%8 on %9x%10")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height())
                                .arg(paper.width() * dpi)
                                .arg(paper.height() * dpi)));
        // The line is drawn: some pixels carry the series colour (green).
        int green = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                green += (c.green() > 80 && c.red() < 80 && c.blue() < 120);
            }
        QVERIFY2(green > 20, qPrintable(QString::number(green)));
    }

    // Without its printing module the program still runs; Print says why
    // nothing is printed.
    void missingPrintModuleIsAnError()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        const QString built = ProgramModuleFolder();
        SetProgramModuleFolder(f.dir.path());
        ModalAnswerer answerer;
        QTest::mouseClick(Designed<CaptionButton>(f.window.get(), "brnPrintGraph"), Qt::LeftButton);
        SetProgramModuleFolder(built);
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY2(answerer.seen[0].contains(QStringLiteral("printing module cannot be loaded")),
                 qPrintable(answerer.seen[0]));
        QVERIFY2(answerer.seen[0].contains(QStringLiteral("(the file quillora-print.so is missing).")),
                 qPrintable(answerer.seen[0]));
        QCOMPARE(f.grid()->model()->rowCount(), 111);
    }

    void noDefaultPrinterIsAnError()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here");
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        ModalAnswerer answerer;
        QTest::mouseClick(Designed<CaptionButton>(f.window.get(), "brnPrintGraph"), Qt::LeftButton);
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY2(answerer.seen[0].contains(QStringLiteral("no default printer")), qPrintable(answerer.seen[0]));
        QCOMPARE(f.grid()->model()->rowCount(), 111);
        QCOMPARE(f.chart()->Title(), QStringLiteral("Gráfico para o número 27"));
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
