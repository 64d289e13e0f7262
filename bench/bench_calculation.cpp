// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The longest trajectory below 10^9 (670617279, 986 steps) stored through the
// real data module, one committed row per step, beside the floor: the same
// rows inserted in one single transaction.

#include "Collatz.h"
#include "EmptyDatabase.h"
#include "uDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Entry = QStringLiteral("670617279");

void RunCalculationPerStepCommits(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("d"));
    if (const Result<> made = CreateEmptyDatabase(dir.filePath(QStringLiteral("d/collatz.db"))); !made) {
        state.SkipWithError(qPrintable(made.error().english()));
        return;
    }
    TDM dm(dir.path());
    dm.DataModuleCreate().orThrow();
    dm.OpenResults().orThrow();
    for (auto _ : state) {
        const Result<CalculationOutcome> outcome = dm.RunCalculation(Entry);
        if (!outcome || outcome->steps != 986)
            state.SkipWithError("wrong step count");
    }
}

void SingleTransactionFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("collatz.db"));
    if (const Result<> made = CreateEmptyDatabase(path); !made) {
        state.SkipWithError(qPrintable(made.error().english()));
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(path);
        db.open();
        for (auto _ : state) {
            QSqlQuery query(db);
            db.transaction();
            query.exec(QStringLiteral("DELETE FROM numero"));
            query.prepare(QStringLiteral("INSERT INTO numero (ocorrencia,calculo,valor) VALUES (:i1,:i2,:i3)"));
            qint64 value = Collatz::EntryValue(Entry);
            int step = 0;
            while (value > 1) {
                const qint64 before = value;
                value = Collatz::NextValue(value);
                query.bindValue(QStringLiteral(":i1"), ++step);
                query.bindValue(QStringLiteral(":i2"), Collatz::StepText(before));
                query.bindValue(QStringLiteral(":i3"), double(value));
                query.exec();
            }
            db.commit();
            QSqlQuery read(db);
            read.exec(QStringLiteral("SELECT rowid, ocorrencia, calculo, valor FROM numero ORDER BY rowid"));
            while (read.next())
                benchmark::DoNotOptimize(read.value(3));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("floor"));
}

} // namespace

BENCHMARK(RunCalculationPerStepCommits)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleTransactionFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
