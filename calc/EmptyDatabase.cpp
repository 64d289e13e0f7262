// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "EmptyDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

Result<> CreateEmptyDatabase(const QString &path)
{
    // Words for the build and the tests, in English only.
    if (QFileInfo::exists(path))
        return Failure(Message::Verbatim(QStringLiteral("\"%1\" already exists").arg(path)));
    const QString connectionName = QStringLiteral("empty-database-") + QUuid::createUuid().toString();
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open())
            failure = db.lastError().text();
        else if (QSqlQuery query(db); !query.exec(NumeroTableDefinition))
            failure = query.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (failure.isEmpty())
        return {};
    return Failure(Message::Verbatim(QStringLiteral("cannot create the database \"%1\": %2").arg(path, failure)));
}
