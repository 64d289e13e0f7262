// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QVector>

// The rows of table "numero" as the grid, the navigator and the chart see
// them. The model is either open, holding every row in insertion order, or
// closed, holding none; its three columns always exist so that views keep
// their titles.
class ResultTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The columns in their order: the grid, the navigator and the chart
    // name a column by it, so that moving one is moving its name here.
    enum Column { Ocorrencia, Calculo, Valor, ColumnCount };
    // The field of table "numero" that a column shows.
    static QString fieldName(Column column);

    explicit ResultTableModel(QObject *parent = nullptr);

    // Opens (re-reads) the model on the connection. A connection that is not
    // open leaves the model closed; so does a failing read, which fails.
    [[nodiscard]] Result<> open(const QString &connectionName);
    void close();
    bool isOpen() const { return m_open; }

    // Deletes one row from table "numero".
    [[nodiscard]] Result<> deleteRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void openChanged(bool open);

private:
    struct Row
    {
        qint64 rowid;
        int ocorrencia;
        QString calculo;
        double valor;
    };
    void setOpen(bool open);

    QString m_connectionName;
    QVector<Row> m_rows;
    bool m_open = false;
};
