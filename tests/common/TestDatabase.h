#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Creates AppFolder/d/collatz.db holding the empty table "numero".
inline bool CreateWorkingDatabase(const QString &appFolder)
{
    QDir(appFolder).mkpath(QStringLiteral("d"));
    bool created = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-setup"));
        db.setDatabaseName(QDir(appFolder).filePath(QStringLiteral("d/collatz.db")));
        created = db.open()
            && QSqlQuery(db).exec(
                QStringLiteral("CREATE TABLE numero (ocorrencia INTEGER, calculo CHAR(100), valor DOUBLE)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-setup"));
    return created;
}
