/*
 * Draws two columns of a table model as a line, in a chart view that fills the widget. A mapper
 * carries the model's rows into the series, and the series' signals lead to fitAxes, which drops a
 * zoom and sets both axis ranges from the points. The user zooms in with a rubber band and returns
 * with a double click. The titles live in the chart and its axes, and the accessors read and write
 * them there.
 */
#include "ResultChart.h"

#include "ChartLocale.h"
#include "DisplayText.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVXYModelMapper>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor LineColour(0, 128, 64);
const QColor BottomTitleColour(128, 0, 0);
const QColor LeftTitleColour(128, 0, 255);

// The axis is returned without an owner; the chart takes it over when the constructor calls
// addAxis.
QValueAxis *makeAxis(const QString &title, const QColor &colour)
{
    auto *axis = new QValueAxis;
    axis->setTitleFont(DesignFont(QStringLiteral("Verdana"), 12));
    axis->setTitleBrush(colour);
    axis->setTitleText(title);
    // Whole numbers with the locale's thousands separator.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

} // namespace

ResultChart::ResultChart(QAbstractItemModel *rows, QWidget *parent)
    : QWidget(parent)
    , m_view(new QChartView(this))
    , m_series(new QLineSeries)
    , m_bottomAxis(makeAxis(QStringLiteral("passo"), BottomTitleColour))
    , m_leftAxis(makeAxis(QStringLiteral("valor"), LeftTitleColour))
{
    setObjectName(QStringLiteral("DBChart"));
    // Focus given to this widget goes on to the view inside it, which accepts it by click and by
    // Tab.
    setFocusProxy(m_view);
    m_view->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    QChart *chart = m_view->chart();
    // Without this the axis labels would ignore the locale set on the next line.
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
    // The series and both axes must belong to the chart before attachAxis can join them.
    chart->addSeries(m_series);
    chart->addAxis(m_bottomAxis, Qt::AlignBottom);
    chart->addAxis(m_leftAxis, Qt::AlignLeft);
    m_series->attachAxis(m_bottomAxis);
    m_series->attachAxis(m_leftAxis);
    setTitle(QString());

    // Column 0 gives x and column 2 gives y; column 1 is not drawn.
    auto *mapper = new QVXYModelMapper(this);
    mapper->setXColumn(0);
    mapper->setYColumn(2);
    mapper->setSeries(m_series);
    mapper->setModel(rows);
    // The rows already in the model reach the series in setModel, before these connections exist,
    // so the first fit needs the direct call below.
    connect(m_series, &QXYSeries::pointsReplaced, this, &ResultChart::fitAxes);
    connect(m_series, &QXYSeries::pointRemoved, this, &ResultChart::fitAxes);
    connect(m_series, &QXYSeries::pointAdded, this, &ResultChart::fitAxes);
    connect(m_series, &QXYSeries::pointsRemoved, this, &ResultChart::fitAxes);
    fitAxes();

    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::RectangleRubberBand);
    // Mouse events go to the viewport rather than to the view itself, so the filter has to sit
    // there to see a double click.
    m_view->viewport()->installEventFilter(this);
}

QString ResultChart::Title() const
{
    return m_view->chart()->title();
}

void ResultChart::setTitle(const QString &title)
{
    m_view->chart()->setTitle(title);
}

QString ResultChart::BottomAxisTitle() const
{
    return m_bottomAxis->titleText();
}

void ResultChart::setBottomAxisTitle(const QString &title)
{
    m_bottomAxis->setTitleText(title);
}

QString ResultChart::LeftAxisTitle() const
{
    return m_leftAxis->titleText();
}

void ResultChart::setLeftAxisTitle(const QString &title)
{
    m_leftAxis->setTitleText(title);
}

int ResultChart::pointCount() const
{
    return m_series->count();
}

// The view is scaled with its aspect ratio kept, so a target of another shape is not filled
// completely.
void ResultChart::render(QPainter *painter, const QRectF &target)
{
    m_view->render(painter, target);
}

void ResultChart::fitAxes()
{
    // This has to come first: it brings back the ranges from before a zoom and would otherwise
    // overwrite the ones set below, now or at the next double click.
    m_view->chart()->zoomReset();
    const QList<QPointF> points = m_series->points();
    if (points.isEmpty()) {
        m_bottomAxis->setRange(0, 10);
        m_leftAxis->setRange(0, 10);
        return;
    }
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    // Each range is at least 1 wide, so that equal values still give a usable axis: a single point
    // at x = 3 gives 3 to 4. The nice numbers then move the ends outwards to round values.
    m_bottomAxis->setRange(minX->x(), std::max(maxX->x(), minX->x() + 1));
    m_leftAxis->setRange(minY->y(), std::max(maxY->y(), minY->y() + 1));
    m_bottomAxis->applyNiceNumbers();
    m_leftAxis->applyNiceNumbers();
}

bool ResultChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        m_view->chart()->zoomReset();
        // The double click is used up here and does not reach the view.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
