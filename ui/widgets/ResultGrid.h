// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QTableView>

class ResultTableModel;
class TitledPart;

// The grid's face of the result table model: its columns with their titles,
// centred cells, values in the general format with 15 significant digits,
// and the marker of the current row.
class ResultGridModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit ResultGridModel(QObject *parent);

    QObjectList columns() const;
    // The marked row follows the rows removed or inserted before it.
    void setCurrentRow(const QModelIndex &current);

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<TitledPart *> m_columns;
    QPersistentModelIndex m_current;
};

// The result grid: one row per step, read-only, whole rows selected, fixed
// columns; Ctrl+Delete deletes the current row after asking. The columns'
// titles are translated as "JvDBGrid.Columns[N].Title.Caption".
class ResultGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(QObjectList Columns READ Columns CONSTANT)
public:
    ResultGrid(ResultTableModel *results, QWidget *parent);

    QObjectList Columns() const { return m_model->columns(); }
    int currentRow() const;
    void setCurrentRow(int row);
    // Typing in the grid does not search its rows.
    void keyboardSearch(const QString &) override {}

signals:
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void configureHeaders();
    void deleteCurrentRow();
    void followModel();

    ResultTableModel *m_results;
    ResultGridModel *m_model;
};
