// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "AppPaths.h"
#include "Result.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class ResultTableModel;

// Fails, in one sentence naming the file, when the database engine could not
// open a working database at this path (a path longer than it takes). Asked
// before anything is deciphered.
[[nodiscard]] Result<> CheckWorkingDatabasePath(const QString &path);

// What a calculation leaves for the window to show.
struct CalculationOutcome
{
    int steps = 0;       // steps computed, the failed one included
    QDateTime startTime; // local time taken first thing
};

// The data module: the connection to the working database and the model of
// table "numero", with the routines that empty and fill the table.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(const QString &appFolder, QObject *parent = nullptr);
    ~TDM() override;

    // Connects to the working database AppFolder/d/collatz.db when it exists.
    // A file that is not the program's database is removed from the working
    // folder (so that it is never protected over the installed file) and
    // reported as a failure.
    [[nodiscard]] Result<> DataModuleCreate();
    // Fails, saying why, when DataModuleCreate could not connect: the table
    // cannot be used in this run.
    [[nodiscard]] Result<> DatabaseUsable() const;

    QSqlDatabase FDConnection() const;
    ResultTableModel *FDtblNumero() const { return m_results; }

    // Empties table "numero" when its model is open and holds rows.
    // A failure is rolled back and not reported.
    void ClearResults();

    // Computes the trajectory of the entry (a number of at least 2) into
    // table "numero", one committed row per step, and re-opens the model.
    // A database that cannot be used fails at once, touching neither the
    // log nor the table. The log file is made ready first, through
    // PrepareLogFile; its failure is returned before the table is touched. A step that cannot be stored
    // (a full disk) is rolled back and stops the calculation: the view shows
    // the rows stored before it, and the failure says which step failed and
    // why, so that the caller never logs a cut-off trajectory as complete.
    [[nodiscard]] Result<CalculationOutcome> RunCalculation(const QString &entryText);

    [[nodiscard]] Result<> OpenResults();
    void Disconnect();

    QString logFilePath() const;

private:
    Failure unusable(const Message &why);
    void emptyTable();
    static QSqlError storeStep(QSqlDatabase &connection, class QSqlQuery &insert, int step, const QString &text,
                               double value);

    AppPaths m_paths;
    QString m_connectionName;
    Message m_unusable; // why the database cannot be used; empty while it can
    ResultTableModel *m_results = nullptr;
};
