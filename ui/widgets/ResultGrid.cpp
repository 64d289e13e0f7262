// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ResultGrid.h"

#include "ErrorReport.h"
#include "ResultTableModel.h"
#include "TitledPart.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>

namespace {

constexpr int RowHeight = 17;
const QColor Navy(0, 0, 128);

// Whole numbers below 10^15 in plain digits, larger ones in exponent form,
// with the locale's decimal separator.
QString generalNumber(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

// A column's designed title and width.
struct GridColumn
{
    QString caption;
    int width;
};

GridColumn GridColumnOf(ResultTableModel::Column column)
{
    switch (column) {
    case ResultTableModel::Ocorrencia: return {QStringLiteral("passo"), 120};
    case ResultTableModel::Calculo: return {QStringLiteral("cálculo"), 130};
    case ResultTableModel::Valor: return {QStringLiteral("valor"), 130};
    case ResultTableModel::ColumnCount: break;
    }
    return {};
}

} // namespace

ResultGridModel::ResultGridModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
    for (int section = 0; section < ResultTableModel::ColumnCount; ++section) {
        auto *column = new TitledPart(GridColumnOf(ResultTableModel::Column(section)).caption, this);
        connect(column->title(), &PartTitle::captionChanged, this,
                [this, section] { emit headerDataChanged(Qt::Horizontal, section, section); });
        m_columns.append(column);
    }
}

QObjectList ResultGridModel::columns() const
{
    return QObjectList(m_columns.cbegin(), m_columns.cend());
}

void ResultGridModel::setCurrentRow(const QModelIndex &current)
{
    const int old = m_current.row();
    m_current = current;
    if (old >= 0)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (current.isValid())
        emit headerDataChanged(Qt::Vertical, current.row(), current.row());
}

QVariant ResultGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DisplayRole && index.column() == ResultTableModel::Valor)
        return generalNumber(QIdentityProxyModel::data(index, role).toDouble());
    return QIdentityProxyModel::data(index, role);
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return m_current.isValid() && section == m_current.row() ? QStringLiteral("\u25B6") : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return section >= 0 && section < m_columns.size() ? m_columns[section]->caption() : QString();
    case Qt::ForegroundRole: return Navy;
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return QIdentityProxyModel::headerData(section, orientation, role);
    }
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex &index) const
{
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}

ResultGrid::ResultGrid(ResultTableModel *results, QWidget *parent)
    : QTableView(parent)
    , m_results(results)
    , m_model(new ResultGridModel(this))
{
    setObjectName(QStringLiteral("JvDBGrid"));
    m_model->setSourceModel(results);
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    configureHeaders();
    followModel();
}

void ResultGrid::configureHeaders()
{
    QHeaderView *titles = horizontalHeader();
    titles->setFixedHeight(RowHeight);
    titles->setSectionsMovable(false);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSortIndicatorShown(false);
    titles->setMinimumSectionSize(1);
    titles->setSectionResizeMode(QHeaderView::Fixed);
    // Titles drawn with a gradient that lights up under the pointer and looks
    // pressed when clicked; their text keeps the model's colour.
    titles->setStyleSheet(QStringLiteral(
        "QHeaderView::section { border: none; border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #d8dce4); }"
        "QHeaderView::section:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #ffffff, stop:1 #bcd8f4); }"
        "QHeaderView::section:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #c4d4e8, stop:1 #e8eef6); }"));
    for (int section = 0; section < ResultTableModel::ColumnCount; ++section)
        titles->resizeSection(section, GridColumnOf(ResultTableModel::Column(section)).width);

    QHeaderView *indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(1);
    indicator->setDefaultSectionSize(RowHeight);
    indicator->setFixedWidth(12);
    indicator->setSectionsClickable(false);
}

void ResultGrid::followModel()
{
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        m_model->setCurrentRow(current);
        emit currentRowChanged(current.row());
    });
    // The first row is current whenever rows are (re)read.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0)
            setCurrentRow(0);
        else
            emit currentRowChanged(-1);
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { emit currentRowChanged(currentRow()); });
}

int ResultGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ResultGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(m_model->index(row, 0));
}

void ResultGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The table view tells screen readers that the new current cell has the
    // focus; while the keyboard is elsewhere (on Calculate, after a
    // calculation chose the first row) that would be untrue.
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void ResultGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The keyboard arrives on the current cell, which the table view tells
    // screen readers only when the current cell changes. Qt tells them that
    // the grid has the focus after this handler, so the cell is told once
    // that is done, or the grid's news would replace the cell's.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && currentIndex().isValid())
                QTableView::currentChanged(currentIndex(), currentIndex());
        },
        Qt::QueuedConnection);
}

void ResultGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        deleteCurrentRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultGrid::deleteCurrentRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const auto answer = QMessageBox::question(this, QStringLiteral("Confirm"), QStringLiteral("Delete record?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    ReportFailures([&] { return m_results->deleteRow(row); }, this);
    setCurrentRow(std::min(row, m_model->rowCount() - 1));
}
