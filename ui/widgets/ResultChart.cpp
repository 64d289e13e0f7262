// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ResultChart.h"

#include "AccessibleRoles.h"
#include "ChartLocale.h"
#include "DisplayText.h"
#include "Message.h"
#include "ResultTableModel.h"
#include "TitledPart.h"
#include "WholeAxis.h"

#include <QAbstractItemModel>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor LineColour(0, 128, 64);
const QColor BottomTitleColour(128, 0, 0);
const QColor LeftTitleColour(128, 0, 255);
// A trajectory of one step has no segment to draw: its point is marked.
constexpr double LonePointSize = 7;

QValueAxis *makeAxis(const QString &title, const QColor &colour)
{
    auto *axis = new QValueAxis;
    axis->setTitleFont(DesignFont(QStringLiteral("Verdana"), 12));
    axis->setTitleBrush(colour);
    axis->setTitleText(title);
    // Whole numbers with the locale's thousands separator, ticks on the
    // multiples of a round interval.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    return axis;
}

// Gives the axis whole, round ticks on a range that holds [min, max]. The
// interval is set first: ticks are laid out for every interval of the range,
// and a wide range with a narrow interval would make millions of them.
void showWhole(QValueAxis *axis, double min, double max, int maxIntervals = MaxIntervals)
{
    const WholeAxis whole = WholeAxisFor(min, max, maxIntervals);
    axis->setTickInterval(whole.interval);
    if (whole.min != axis->min() || whole.max != axis->max())
        axis->setRange(whole.min, whole.max);
}

QList<QPointF> pointsOf(const QAbstractItemModel *rows)
{
    QList<QPointF> points;
    const int count = rows->rowCount();
    points.reserve(count);
    // The edit role carries the plain numbers; the display role may be
    // formatted for the grid.
    for (int row = 0; row < count; ++row)
        points.append(QPointF(rows->index(row, ResultTableModel::Ocorrencia).data(Qt::EditRole).toDouble(),
                              rows->index(row, ResultTableModel::Valor).data(Qt::EditRole).toDouble()));
    return points;
}

} // namespace

ResultChart::ResultChart(QAbstractItemModel *rows, QWidget *parent)
    : QWidget(parent)
    , m_view(new QChartView(this))
    , m_series(new QLineSeries)
    , m_bottomAxis(makeAxis(QStringLiteral("passo"), BottomTitleColour))
    , m_leftAxis(makeAxis(QStringLiteral("valor"), LeftTitleColour))
    , m_rows(rows)
{
    setObjectName(QStringLiteral("DBChart"));
    // The drawing area holds the keyboard focus, so it is the chart that
    // screen readers read.
    setFocusProxy(m_view);
    SetAccessibleRole(m_view, QAccessible::Chart);
    m_view->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    QChart *chart = m_view->chart();
    chart->setLocalizeNumbers(true);
    chart->setLocale(ChartLocale(QLocale::system()));
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(palette().button());
    chart->setBackgroundBrush(palette().button());
    chart->setPlotAreaBackgroundBrush(palette().base());
    chart->setPlotAreaBackgroundVisible(true);
    m_series->setObjectName(QStringLiteral("Series1"));
    m_series->setPen(QPen(LineColour, 1));
    m_series->setPointsVisible(false);
    m_series->setMarkerSize(LonePointSize);
    chart->addSeries(m_series);
    chart->addAxis(m_bottomAxis, Qt::AlignBottom);
    chart->addAxis(m_leftAxis, Qt::AlignLeft);
    m_series->attachAxis(m_bottomAxis);
    m_series->attachAxis(m_leftAxis);
    keepWholeWhenZoomed(m_bottomAxis);
    keepWholeWhenZoomed(m_leftAxis);
    m_bottomAxisPart = titlePartOf(m_bottomAxis);
    m_leftAxisPart = titlePartOf(m_leftAxis);
    setTitle(QString());

    // The rows come in one piece: every change of the model redraws the line
    // once, never point by point.
    connect(rows, &QAbstractItemModel::modelReset, this, &ResultChart::reload);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &ResultChart::reload);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ResultChart::reload);
    connect(rows, &QAbstractItemModel::dataChanged, this, &ResultChart::reload);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &ResultChart::reload);
    reload();

    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::RectangleRubberBand);
    m_view->viewport()->installEventFilter(this);
}

QString ResultChart::Title() const
{
    return m_view->chart()->title();
}

void ResultChart::setTitle(const QString &title)
{
    m_view->chart()->setTitle(title);
    nameForScreenReaders();
}

QObject *ResultChart::BottomAxis() const
{
    return m_bottomAxisPart;
}

QObject *ResultChart::LeftAxis() const
{
    return m_leftAxisPart;
}

QString ResultChart::BottomAxisTitle() const
{
    return m_bottomAxis->titleText();
}

QString ResultChart::LeftAxisTitle() const
{
    return m_leftAxis->titleText();
}

TitledPart *ResultChart::titlePartOf(QValueAxis *axis)
{
    auto *part = new TitledPart(axis->titleText(), this);
    connect(part->title(), &PartTitle::captionChanged, this, [this, axis](const QString &caption) {
        axis->setTitleText(caption);
        nameForScreenReaders();
    });
    return part;
}

void ResultChart::changeEvent(QEvent *event)
{
    // The description is a message of the active language.
    if (event->type() == QEvent::LanguageChange)
        nameForScreenReaders();
    QWidget::changeEvent(event);
}

void ResultChart::nameForScreenReaders()
{
    // The title once there is one (it names the entry); before that, what
    // the axes show.
    const QString name = Title().isEmpty() ? LeftAxisTitle() + QStringLiteral(" / ") + BottomAxisTitle() : Title();
    QString description;
    if (const QList<QPointF> points = m_series->points(); !points.isEmpty()) {
        const double highest = std::max_element(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
                                   return a.y() < b.y();
                               })->y();
        description = Message("%1 steps, highest value %2")
                          .arg(QString::number(points.size()))
                          .arg(QString::number(highest, 'f', 0))
                          .text();
    }
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_view)}) {
        widget->setAccessibleName(name);
        widget->setAccessibleDescription(description);
    }
}

void ResultChart::render(QPainter *painter, const QRectF &target)
{
    m_view->render(painter, target);
}

void ResultChart::keepWholeWhenZoomed(QValueAxis *axis)
{
    // A range the user picks keeps whole, round ticks with no two labels
    // alike, widened only to the nearest of them.
    connect(axis, &QValueAxis::rangeChanged, this, [this, axis](qreal min, qreal max) {
        if (!m_fitting)
            showWhole(axis, min, max, MaxZoomIntervals);
    });
}

void ResultChart::reload()
{
    const QList<QPointF> points = pointsOf(m_rows);
    // The axes first, so that the line is laid out once, in its final frame.
    fitAxes(points);
    m_series->setPointsVisible(points.size() == 1);
    m_series->replace(points);
    nameForScreenReaders();
}

void ResultChart::fitAxes(const QList<QPointF> &points)
{
    const QScopedValueRollback fitting(m_fitting, true);
    if (points.isEmpty()) {
        showWhole(m_bottomAxis, 0, 10);
        showWhole(m_leftAxis, 0, 10);
        return;
    }
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    // A lone value sits in the middle of its axis, not on its edge.
    const auto fit = [](QValueAxis *axis, double min, double max) {
        if (min == max)
            showWhole(axis, min - 1, max + 1);
        else
            showWhole(axis, min, max);
    };
    fit(m_bottomAxis, minX->x(), maxX->x());
    fit(m_leftAxis, minY->y(), maxY->y());
}

bool ResultChart::eventFilter(QObject *watched, QEvent *event)
{
    // Back to the whole trajectory; fitting anew, rather than the chart's own
    // zoom reset, keeps the ticks few while the range widens.
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        fitAxes(m_series->points());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
