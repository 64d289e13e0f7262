// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "DesignedControl.h"
#include "ResultChart.h"
#include "ResultGrid.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QSignalSpy>

#include <algorithm>

// The chart and the grid as the user reads them after a calculation: the
// axis labels drawn on the chart, the line, and how often a calculation
// makes them update.
class ResultChartTest : public QObject
{
    Q_OBJECT

    static QChart *chartOf(const WindowFixture &f) { return f.chart()->findChild<QChartView *>()->chart(); }

    // The numbers written beside one axis of the plot area, in the order they
    // are read: left to right below it, bottom to top beside it.
    static QStringList axisLabels(const WindowFixture &f, Qt::Orientation orientation)
    {
        QChart *chart = chartOf(f);
        const QRectF plot = chart->mapRectToScene(chart->plotArea());
        QList<QPair<double, QString>> placed;
        for (QGraphicsItem *item : chart->scene()->items()) {
            auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QPointF centre = text->sceneBoundingRect().center();
            if (orientation == Qt::Horizontal && centre.y() > plot.bottom())
                placed.append({centre.x(), text->toPlainText()});
            else if (orientation == Qt::Vertical && centre.x() < plot.left() && centre.y() > plot.top() - 10
                     && centre.y() < plot.bottom() + 10)
                placed.append({-centre.y(), text->toPlainText()});
        }
        std::sort(placed.begin(), placed.end());
        QStringList labels;
        for (const auto &[position, label] : placed)
            labels << label;
        // The axis titles are words; labels begin with a digit.
        labels.removeIf([](const QString &label) { return !label.front().isDigit(); });
        return labels;
    }

    // The labels the values make in the chart's number format, "#,##0".
    static QStringList formatted(const WindowFixture &f, const QList<double> &values)
    {
        QStringList labels;
        for (double value : values)
            labels << chartOf(f)->locale().toString(value, 'f', 0);
        return labels;
    }

    // Every label a whole number, each greater than the one before.
    static bool wholeAndRising(const WindowFixture &f, const QStringList &labels)
    {
        double previous = -1;
        for (QString label : labels) {
            bool whole = false;
            const double value = label.remove(chartOf(f)->locale().groupSeparator()).toLongLong(&whole);
            if (!whole || value <= previous)
                return false;
            previous = value;
        }
        return labels.size() >= 2;
    }

private slots:
    void axisLabels_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QRectF>("zoom"); // in values: x, y, width, height; empty for none
        QTest::addColumn<QList<double>>("bottom");
        QTest::addColumn<QList<double>>("left");
        const QList<double> zeroToTen = {0, 2, 4, 6, 8, 10};
        QTest::newRow("no calculation") << QString() << QRectF() << zeroToTen << zeroToTen;
        QTest::newRow("2, one point") << "2" << QRectF() << QList<double>{0, 1, 2} << QList<double>{0, 1, 2};
        QTest::newRow("4") << "4" << QRectF() << QList<double>{1, 2} << QList<double>{1, 2};
        QTest::newRow("8") << "8" << QRectF() << QList<double>{1, 2, 3} << QList<double>{1, 2, 3, 4};
        QTest::newRow("27") << "27" << QRectF() << QList<double>{0, 50, 100, 150}
                            << QList<double>{0, 2000, 4000, 6000, 8000, 10000};
        // A zoom is widened only to the nearest round ticks, in up to ten
        // intervals, so that it shows about what was picked.
        QTest::newRow("27 zoomed") << "27" << QRectF(12.3, 1234.5, 35.6, 4444.4)
                                   << QList<double>{10, 15, 20, 25, 30, 35, 40, 45, 50}
                                   << QList<double>{1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000};
        QTest::newRow("27 zoomed within one step")
            << "27" << QRectF(3.2, 15.5, 0.4, 0.3) << QList<double>{3, 4} << QList<double>{15, 16};
        QTest::newRow("670617279 zoomed") << "670617279" << QRectF(100.4, 12345678901, 300.2, 11111110111)
                                          << QList<double>{100, 150, 200, 250, 300, 350, 400, 450}
                                          << QList<double>{12e9, 14e9, 16e9, 18e9, 20e9, 22e9, 24e9};
        QTest::newRow("670617279 zoomed to 110e9-930e9")
            << "670617279" << QRectF(200, 110e9, 400, 820e9)
            << QList<double>{200, 250, 300, 350, 400, 450, 500, 550, 600}
            << QList<double>{100e9, 200e9, 300e9, 400e9, 500e9, 600e9, 700e9, 800e9, 900e9, 1000e9};
    }
    void axisLabels()
    {
        QFETCH(QString, entry);
        QFETCH(QRectF, zoom);
        QFETCH(QList<double>, bottom);
        QFETCH(QList<double>, left);
        WindowFixture f;
        if (!entry.isEmpty())
            f.calculate(entry);
        QChart *chart = chartOf(f);
        QTRY_VERIFY(chart->plotArea().width() > 0);
        const QStringList unzoomed = axisLabels(f, Qt::Horizontal);
        if (!zoom.isEmpty()) {
            // As a rectangle dragged over the plot.
            const QPointF topLeft = chart->mapToPosition(QPointF(zoom.left(), zoom.bottom()));
            const QPointF bottomRight = chart->mapToPosition(QPointF(zoom.right(), zoom.top()));
            chart->zoomIn(QRectF(topLeft, bottomRight));
        }
        QTRY_COMPARE(axisLabels(f, Qt::Horizontal), formatted(f, bottom));
        QTRY_COMPARE(axisLabels(f, Qt::Vertical), formatted(f, left));
        QVERIFY(wholeAndRising(f, axisLabels(f, Qt::Horizontal)));
        QVERIFY(wholeAndRising(f, axisLabels(f, Qt::Vertical)));

        // A double click shows the whole trajectory again.
        QTest::mouseDClick(f.chart()->findChild<QChartView *>()->viewport(), Qt::LeftButton);
        QTRY_COMPARE(axisLabels(f, Qt::Horizontal), unzoomed);
    }

    void lonePointIsDrawn()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("2"));
        QChart *chart = chartOf(f);
        QTRY_VERIFY(chart->plotArea().width() > 0);
        auto *view = f.chart()->findChild<QChartView *>();
        const QPoint centre = view->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(1, 1))));
        const QImage picture = view->grab().toImage();
        const QColor line(0, 128, 64);
        int marked = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor pixel = picture.pixelColor(centre + QPoint(dx, dy));
                if (std::abs(pixel.red() - line.red()) + std::abs(pixel.green() - line.green())
                        + std::abs(pixel.blue() - line.blue())
                    < 60)
                    ++marked;
            }
        QVERIFY2(marked >= 9, qPrintable(QStringLiteral("%1 pixels of the line colour").arg(marked)));
    }

    // The rows reach the chart and the grid in one piece: a calculation
    // updates each of them a fixed number of times, however many rows it
    // makes. Point-by-point filling once made a long trajectory cost seconds.
    void calculationUpdatesChartAndGridOnce_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("rows");
        QTest::newRow("111 rows") << "27" << 111;
        QTest::newRow("986 rows") << "670617279" << 986;
    }
    void calculationUpdatesChartAndGridOnce()
    {
        QFETCH(QString, entry);
        QFETCH(int, rows);
        WindowFixture f;
        f.calculate(QStringLiteral("6"));

        auto *series = qobject_cast<QLineSeries *>(chartOf(f)->series().value(0));
        QVERIFY(series);
        QSignalSpy pointAdded(series, &QXYSeries::pointAdded);
        QSignalSpy pointReplaced(series, &QXYSeries::pointReplaced);
        QSignalSpy pointRemoved(series, &QXYSeries::pointRemoved);
        QSignalSpy pointsRemoved(series, &QXYSeries::pointsRemoved);
        QSignalSpy pointsReplaced(series, &QXYSeries::pointsReplaced);
        const QAbstractItemModel *grid = f.grid()->model();
        QSignalSpy gridReset(grid, &QAbstractItemModel::modelReset);
        QSignalSpy gridInserted(grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy gridChanged(grid, &QAbstractItemModel::dataChanged);
        QSignalSpy gridLayout(grid, &QAbstractItemModel::layoutChanged);

        // The first digit typed clears the old rows, Calculate shows the new.
        f.calculate(entry);
        QCOMPARE(f.chartPoints(), rows);
        QCOMPARE(grid->rowCount(), rows);
        QCOMPARE(pointAdded.count() + pointReplaced.count() + pointRemoved.count() + pointsRemoved.count(), 0);
        QCOMPARE(pointsReplaced.count(), 2);
        QCOMPARE(gridReset.count(), 2);
        QCOMPARE(gridInserted.count() + gridChanged.count() + gridLayout.count(), 0);
    }
};

QTEST_MAIN(ResultChartTest)
#include "tst_resultchart.moc"
