// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class QAbstractItemModel;
class QChartView;
class QLineSeries;
class QValueAxis;
class TitledPart;

// The trajectory as a line: x from the step column, y from the value column
// of the result view, every row drawn. Dragging a rectangle zooms in; a
// double click resets the zoom. The axes' titles are translated as
// "DBChart.BottomAxis.Title.Caption" and "DBChart.LeftAxis.Title.Caption".
class ResultChart : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QObject *BottomAxis READ BottomAxis CONSTANT)
    Q_PROPERTY(QObject *LeftAxis READ LeftAxis CONSTANT)
public:
    ResultChart(QAbstractItemModel *rows, QWidget *parent);

    QString Title() const;
    void setTitle(const QString &title);
    QObject *BottomAxis() const;
    QObject *LeftAxis() const;
    QString BottomAxisTitle() const;
    QString LeftAxisTitle() const;

    // Draws the chart as shown into target on painter (for printing).
    void render(class QPainter *painter, const QRectF &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void reload();
    void fitAxes(const QList<QPointF> &points);
    void keepWholeWhenZoomed(QValueAxis *axis);
    TitledPart *titlePartOf(QValueAxis *axis);
    void nameForScreenReaders();

    QChartView *m_view;
    QLineSeries *m_series;
    QValueAxis *m_bottomAxis;
    QValueAxis *m_leftAxis;
    const QAbstractItemModel *m_rows;
    TitledPart *m_bottomAxisPart = nullptr;
    TitledPart *m_leftAxisPart = nullptr;
    bool m_fitting = false;
};
