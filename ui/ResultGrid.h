// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QIdentityProxyModel>
#include <QStringList>
#include <QTableView>

class ResultTableModel;

// The grid's face of the result table model: its column titles, centred cells,
// values in the general format with 15 significant digits, and the marker
// of the current row.
class ResultGridModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit ResultGridModel(QObject *parent);

    void setTitle(int column, const QString &title);
    // The marked row follows the rows removed or inserted before it.
    void setCurrentRow(const QModelIndex &current);

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_titles;
    QPersistentModelIndex m_current;
};

// The result grid: one row per step, read-only, whole rows selected, fixed
// columns; Ctrl+Delete deletes the current row after asking.
class ResultGrid : public QTableView
{
    Q_OBJECT
public:
    ResultGrid(ResultTableModel *results, QWidget *parent);

    ResultGridModel *gridModel() const { return m_model; }
    int currentRow() const;
    void setCurrentRow(int row);
    // Typing in the grid does not search its rows.
    void keyboardSearch(const QString &) override { }

signals:
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void configureHeaders();
    void deleteCurrentRow();
    void followModel();

    ResultTableModel *m_results;
    ResultGridModel *m_model;
};
