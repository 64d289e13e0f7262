// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "uDM.h"

#include "CalculationLog.h"
#include "Collatz.h"
#include "DatabaseCause.h"
#include "LogCategories.h"
#include "ResultTableModel.h"
#include "SystemCause.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>

namespace {

// One process works on the file, and a working database is thrown away after
// an abnormal end, so each commit needs no sync to disk: it only has to be
// complete before the next step is computed. The journal stays in memory so
// that no side file ever lies beside the database.
const char *const ConnectionPragmas[] = {
    "PRAGMA locking_mode=EXCLUSIVE",
    "PRAGMA journal_mode=MEMORY",
    "PRAGMA synchronous=OFF",
};

// SQLite's Unix file layer takes paths of at most 512 bytes, and the path of
// the database's journal, the database's own followed by "-journal", must
// fit too.
constexpr qsizetype MaxDatabasePathBytes = 512 - 8;

} // namespace

Result<> CheckWorkingDatabasePath(const QString &path)
{
    // The engine measures the path with every link resolved; the working
    // folder may not exist yet.
    QString existing = QFileInfo(path).absolutePath();
    QString rest = QFileInfo(path).fileName();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing) {
        rest = QFileInfo(existing).fileName() + u'/' + rest;
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString resolved = (canonical.isEmpty() ? existing : canonical) + u'/' + rest;
    const qsizetype bytes = QFile::encodeName(resolved).size();
    if (bytes <= MaxDatabasePathBytes)
        return {};
    return Failure(Message("The path of the working database \"%1\" is %2 bytes long, and the database engine "
                           "takes at most %3. Move the program's files to a folder with a shorter path.")
                       .arg(resolved)
                       .arg(QString::number(bytes))
                       .arg(QString::number(MaxDatabasePathBytes)));
}

TDM::TDM(const QString &appFolder, QObject *parent)
    : QObject(parent)
    , m_paths(appFolder)
    , m_connectionName(QStringLiteral("FDConnection-%1").arg(quintptr(this)))
    , m_results(new ResultTableModel(this))
{
    setObjectName(QStringLiteral("DM"));
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

TDM::~TDM()
{
    Disconnect();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase TDM::FDConnection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

Result<> TDM::DataModuleCreate()
{
    QSqlDatabase connection = FDConnection();
    const QString path = m_paths.workingDatabase();
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcDatabase).noquote() << "no working database" << path;
        m_unusable = Message("Cannot open the working database \"%1\" (%2).").arg(path).arg(SystemCause(ENOENT));
        return {};
    }
    connection.setDatabaseName(path);
    if (!connection.open())
        return unusable(Message("Cannot open the working database \"%1\" (%2).")
                            .arg(path)
                            .arg(DatabaseCause(connection.lastError())));
    QSqlError failure;
    {
        QSqlQuery query(connection);
        for (const char *pragma : ConnectionPragmas) {
            if (!query.exec(QLatin1String(pragma))) {
                failure = query.lastError();
                break;
            }
            query.finish();
        }
        if (!failure.isValid() && !query.exec(QStringLiteral("SELECT ocorrencia, calculo, valor FROM numero LIMIT 0")))
            failure = query.lastError();
    }
    if (!failure.isValid()) {
        qCInfo(lcDatabase).noquote() << "connected to" << path;
        return {};
    }
    // Not our database (a wrong password, a damaged file, another table). The
    // working copy goes, so that the protected file is never overwritten with it.
    connection.close();
    QFile::remove(path);
    // SQLite's plain error (1) is a missing table or column: a database
    // that reads, of another shape.
    const bool otherShape = failure.nativeErrorCode() == u"1";
    const Message text = otherShape
        ? Message("The database \"%1\" does not hold the program's table numero with the columns ocorrencia, "
                  "calculo and valor (%2). Restore the file; it is left unchanged.")
        : Message("The database \"%1\" cannot be read (%2). Check CipherPassword in quillora.conf "
                  "or restore the file; it is left unchanged.");
    return unusable(text.arg(m_paths.protectedDatabase()).arg(DatabaseCause(failure)));
}

Failure TDM::unusable(const Message &why)
{
    m_unusable = why;
    return Failure(why);
}

Result<> TDM::DatabaseUsable() const
{
    if (m_unusable.isEmpty())
        return {};
    return Failure(Message("The database cannot be used, so nothing was calculated and the log was not written. %1")
                       .arg(m_unusable));
}

QString TDM::logFilePath() const
{
    return m_paths.log();
}

Result<> TDM::OpenResults()
{
    return m_results->open(m_connectionName);
}

void TDM::Disconnect()
{
    FDConnection().close();
}

void TDM::ClearResults()
{
    if (!m_results->isOpen() || m_results->rowCount() == 0)
        return;
    m_results->close();
    emptyTable();
}

void TDM::emptyTable()
{
    QSqlDatabase connection = FDConnection();
    if (!connection.transaction()) {
        qCWarning(lcDatabase).noquote() << "emptying the results: no transaction:" << connection.lastError().text();
        return;
    }
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("DELETE FROM numero")) || !connection.commit()) {
        // Rolled back and, as the window expects, not reported.
        qCWarning(lcDatabase).noquote() << "emptying the results failed and was rolled back:"
                                        << query.lastError().text() << connection.lastError().text();
        connection.rollback();
    }
}

QSqlError TDM::storeStep(QSqlDatabase &connection, QSqlQuery &insert, int step, const QString &text, double value)
{
    insert.bindValue(QStringLiteral(":i1"), step);
    insert.bindValue(QStringLiteral(":i2"), text);
    insert.bindValue(QStringLiteral(":i3"), value);
    // Outside an explicit transaction the INSERT is a transaction of its
    // own: committed when it returns, or rolled back whole when it fails.
    // (A BEGIN and a COMMIT around it would cost two more statements per
    // step for the same result.)
    if (insert.exec())
        return {};
    const QSqlError failure = insert.lastError();
    connection.rollback(); // a failed statement leaves nothing pending: this makes sure of it
    return failure;
}

Result<CalculationOutcome> TDM::RunCalculation(const QString &entryText)
{
    CalculationOutcome outcome;
    outcome.startTime = QDateTime::currentDateTime();
    if (const Result<> usable = DatabaseUsable(); !usable)
        return Failure(usable.error());
    if (const Result<> logReady = PrepareLogFile(logFilePath()); !logReady)
        return Failure(logReady.error());
    // ClearResults, but the view is left as it is: it is re-read below before
    // anything is drawn, so closing it first would only make the grid and the
    // chart lay themselves out twice.
    if (m_results->isOpen() && m_results->rowCount() > 0)
        emptyTable();

    qint64 value = Collatz::EntryValue(entryText);
    QSqlError failure;
    {
        QSqlDatabase connection = FDConnection();
        // A database that could not be opened at start takes no rows: the
        // steps are only counted, and that was told when it failed to open.
        const bool storing = connection.isOpen();
        QSqlQuery insert(connection);
        if (storing
            && !insert.prepare(QStringLiteral("INSERT INTO numero (ocorrencia,calculo,valor) VALUES (:i1,:i2,:i3)")))
            failure = insert.lastError();
        while (value > 1 && !failure.isValid()) {
            const qint64 before = value;
            value = Collatz::NextValue(value);
            ++outcome.steps;
            if (storing)
                failure = storeStep(connection, insert, outcome.steps, Collatz::StepText(before), double(value));
        }
    }
    if (const Result<> opened = m_results->open(m_connectionName); !opened)
        return Failure(opened.error());
    if (failure.isValid())
        return Failure(Message("Step %1 of the calculation could not be stored in \"%2\": %3. "
                               "The calculation was stopped and is not entered in the log.")
                           .arg(QString::number(qMax(outcome.steps, 1)))
                           .arg(m_paths.workingDatabase())
                           .arg(DatabaseCause(failure)));
    return outcome;
}
