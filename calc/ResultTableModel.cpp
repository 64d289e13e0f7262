// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ResultTableModel.h"

#include "DatabaseCause.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

Failure fail(const Message &message, const QSqlError &error)
{
    return Failure(message.arg(DatabaseCause(error)));
}

Message unreadable()
{
    return Message("The calculation results cannot be read from the working database (%1).");
}

} // namespace

ResultTableModel::ResultTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("FDtblNumero"));
}

Result<> ResultTableModel::open(const QString &connectionName)
{
    const QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
    if (!connection.isOpen()) {
        close();
        return {};
    }
    m_connectionName = connectionName;
    QVector<Row> rows;
    {
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT rowid, ocorrencia, calculo, valor FROM numero ORDER BY rowid"))) {
            close();
            return fail(unreadable(), query.lastError());
        }
        while (query.next())
            rows.append({query.value(0).toLongLong(), query.value(1).toInt(), query.value(2).toString(),
                         query.value(3).toDouble()});
        if (query.lastError().isValid()) {
            close();
            return fail(unreadable(), query.lastError());
        }
    }
    // The old rows give way to the new in one reset: the views lay
    // themselves out once.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    setOpen(true);
    return {};
}

void ResultTableModel::close()
{
    if (!m_open)
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    setOpen(false);
}

void ResultTableModel::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    emit openChanged(open);
}

Result<> ResultTableModel::deleteRow(int row)
{
    if (!m_open || row < 0 || row >= m_rows.size())
        return {};
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("DELETE FROM numero WHERE rowid = :r"));
    query.bindValue(QStringLiteral(":r"), m_rows[row].rowid);
    if (!query.exec())
        return fail(Message("The step cannot be deleted from the working database (%1)."), query.lastError());
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return {};
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Row &row = m_rows[index.row()];
    switch (Column(index.column())) {
    case Ocorrencia: return row.ocorrencia;
    case Calculo: return row.calculo;
    case Valor: return row.valor;
    case ColumnCount: break;
    }
    return {};
}

QString ResultTableModel::fieldName(Column column)
{
    switch (column) {
    case Ocorrencia: return QStringLiteral("ocorrencia");
    case Calculo: return QStringLiteral("calculo");
    case Valor: return QStringLiteral("valor");
    case ColumnCount: break;
    }
    return {};
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return fieldName(Column(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}
