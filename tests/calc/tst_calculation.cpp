// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Collatz.h"
#include "FullDisk.h"
#include "ResultCheck.h"
#include "ResultTableModel.h"
#include "TestDatabase.h"
#include "uDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

struct Row
{
    int ocorrencia;
    QString calculo;
    double valor;
    bool operator==(const Row &) const = default;
};

} // namespace

Q_DECLARE_METATYPE(Row)

namespace QTest {
template <>
char *toString(const Row &row)
{
    return qstrdup(QStringLiteral("(%1, %2, %3)")
                       .arg(row.ocorrencia)
                       .arg(row.calculo)
                       .arg(row.valor, 0, 'g', 17)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class CalculationTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;

    // Runs SQL on the working database through a second connection.
    void exec(const QString &sql)
    {
        dm->Disconnect();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            db.setDatabaseName(dir->filePath(QStringLiteral("d/collatz.db")));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY2(query.exec(sql), qPrintable(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        dm = std::make_unique<TDM>(dir->path());
        QVERIFY_OK(dm->DataModuleCreate());
        QVERIFY_OK(dm->OpenResults());
    }

    QList<Row> tableRows()
    {
        QList<Row> rows;
        QSqlQuery query(dm->FDConnection());
        query.exec(QStringLiteral("SELECT ocorrencia, calculo, valor FROM numero ORDER BY rowid"));
        while (query.next())
            rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toDouble()});
        return rows;
    }

    Row viewRow(int row)
    {
        const ResultTableModel *results = dm->FDtblNumero();
        return {results->index(row, 0).data().toInt(), results->index(row, 1).data().toString(),
                results->index(row, 2).data().toDouble()};
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(CreateWorkingDatabase(dir->path()));
        dm = std::make_unique<TDM>(dir->path());
        QVERIFY_OK(dm->DataModuleCreate());
        QVERIFY_OK(dm->OpenResults());
    }
    void cleanup() { dm.reset(); }

    void entryRule_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("calculable");
        const std::pair<const char *, bool> cases[] = {
            {"", false},   {"0", false},        {"1", false},   {"00001", false},      {"2", true},
            {"024", true}, {"999999999", true}, {"abc", false}, {"12a", false},        {"-5", false},
            {"+5", false}, {" 5", false},       {"5 ", false},  {"1234567890", false},
        };
        for (const auto &[entry, calculable] : cases)
            QTest::newRow(entry) << QString::fromLatin1(entry) << calculable;
        QTest::newRow("non-ASCII digits") << QStringLiteral("\u0663\u0664") << false;
    }
    void entryRule()
    {
        QFETCH(QString, entry);
        QFETCH(bool, calculable);
        QCOMPARE(Collatz::IsCalculableEntry(entry), calculable);
    }

    void trajectories_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("steps");
        QTest::addColumn<Row>("first");
        QTest::addColumn<Row>("last");
        const Row end{0, QStringLiteral("2 / 2"), 1};
        auto last = [&](int n) { return Row{n, end.calculo, end.valor}; };
        QTest::newRow("2") << "2" << 1 << Row{1, QStringLiteral("2 / 2"), 1} << last(1);
        QTest::newRow("3") << "3" << 7 << Row{1, QStringLiteral("3 * 3 + 1"), 10} << last(7);
        QTest::newRow("24") << "24" << 10 << Row{1, QStringLiteral("24 / 2"), 12} << last(10);
        QTest::newRow("48") << "48" << 11 << Row{1, QStringLiteral("48 / 2"), 24} << last(11);
        QTest::newRow("27") << "27" << 111 << Row{1, QStringLiteral("3 * 27 + 1"), 82} << last(111);
        QTest::newRow("024 as typed") << "024" << 10 << Row{1, QStringLiteral("24 / 2"), 12} << last(10);
        QTest::newRow("nine nines") << "999999999" << 361 << Row{1, QStringLiteral("3 * 999999999 + 1"), 2999999998.0}
                                    << last(361);
        QTest::newRow("longest below 10^9")
            << "670617279" << 986 << Row{1, QStringLiteral("3 * 670617279 + 1"), 2011851838.0} << last(986);
    }
    void trajectories()
    {
        QFETCH(QString, entry);
        QFETCH(int, steps);
        QFETCH(Row, first);
        QFETCH(Row, last);
        const Result<CalculationOutcome> run = dm->RunCalculation(entry);
        QVERIFY_OK(run);
        const CalculationOutcome &outcome = *run;
        QCOMPARE(outcome.steps, steps);
        QVERIFY(outcome.startTime.isValid());

        const QList<Row> rows = tableRows();
        QCOMPARE(rows.size(), steps);
        QCOMPARE(rows.first(), first);
        QCOMPARE(rows.last(), last);
        // Each row's calculation starts from the value of the row before, exactly.
        for (int n = 1; n < rows.size(); ++n) {
            QCOMPARE(rows[n].ocorrencia, n + 1);
            QCOMPARE(rows[n].calculo, Collatz::StepText(qint64(rows[n - 1].valor)));
        }
        QVERIFY(dm->FDtblNumero()->isOpen());
        QCOMPARE(dm->FDtblNumero()->rowCount(), steps);
        QCOMPARE(viewRow(steps - 1), last);
    }

    void entrySixRowByRow()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("6")));
        const QList<Row> expected = {{1, QStringLiteral("6 / 2"), 3},  {2, QStringLiteral("3 * 3 + 1"), 10},
                                     {3, QStringLiteral("10 / 2"), 5}, {4, QStringLiteral("3 * 5 + 1"), 16},
                                     {5, QStringLiteral("16 / 2"), 8}, {6, QStringLiteral("8 / 2"), 4},
                                     {7, QStringLiteral("4 / 2"), 2},  {8, QStringLiteral("2 / 2"), 1}};
        QCOMPARE(tableRows(), expected);
        for (int n = 0; n < expected.size(); ++n)
            QCOMPARE(viewRow(n), expected[n]);
    }

    void secondCalculationReplacesTheFirst()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("27")));
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("6")));
        QCOMPARE(tableRows().size(), 8);
    }

    void clearResultsEmptiesAndCloses()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("27")));
        dm->ClearResults();
        QVERIFY(!dm->FDtblNumero()->isOpen());
        QCOMPARE(dm->FDtblNumero()->rowCount(), 0);
        QCOMPARE(tableRows().size(), 0);
        dm->ClearResults(); // the model is closed: nothing happens
        QVERIFY(!dm->FDtblNumero()->isOpen());
    }

    // A step that cannot be stored stops the calculation with an error that
    // names it, so that no cut-off trajectory passes for a whole one.
    void storingFailureStopsWithAnError_data()
    {
        QTest::addColumn<bool>("realDisk");
        QTest::newRow("refused insert") << false;
        QTest::newRow("full disk") << true;
    }
    void storingFailureStopsWithAnError()
    {
        QFETCH(bool, realDisk);
        if (!realDisk)
            exec(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON numero WHEN NEW.ocorrencia = 5 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const qint64 size = QFileInfo(dir->filePath(QStringLiteral("d/collatz.db"))).size();
        std::optional<FileSizeLimit> full;
        if (realDisk)
            full.emplace(size + 4096); // one more page, then the disk is full
        QString failure;
        if (const Result<CalculationOutcome> run = dm->RunCalculation(QStringLiteral("670617279")); !run)
            failure = run.error().english();
        full.reset();
        QVERIFY2(failure.contains(QStringLiteral("could not be stored")), qPrintable(failure));
        const int stored = tableRows().size();
        QVERIFY(stored > 0 && stored < 986);
        QVERIFY2(failure.startsWith(QStringLiteral("Step %1 ").arg(stored + 1)), qPrintable(failure));
        if (!realDisk)
            QCOMPARE(stored, 4);
        QCOMPARE(dm->FDtblNumero()->rowCount(), stored);
        QVERIFY(dm->FDConnection().transaction()); // a new one begins: none was left open
        dm->FDConnection().rollback();
    }

    void emptyingFailureKeepsRowsAndClosesView()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("6")));
        exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON numero BEGIN SELECT RAISE(ABORT, 'no'); END"));
        dm->ClearResults();
        QVERIFY(!dm->FDtblNumero()->isOpen());
        QCOMPARE(tableRows().size(), 8);
        // A calculation that follows adds its rows after the old ones.
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("2")));
        QCOMPARE(tableRows().size(), 9);
    }

    void logThatCannotBeCreatedStopsBeforeTheTable()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("6")));
        QFile::remove(dm->logFilePath());
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("collatz.txt")));
        QVERIFY(!dm->RunCalculation(QStringLiteral("27")).ok());
        QCOMPARE(tableRows().size(), 8);
        QVERIFY(dm->FDtblNumero()->isOpen());
    }

    void deletingOneRow()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("27")));
        QVERIFY_OK(dm->FDtblNumero()->deleteRow(4));
        QCOMPARE(dm->FDtblNumero()->rowCount(), 110);
        const QList<Row> rows = tableRows();
        QCOMPARE(rows.size(), 110);
        QCOMPARE(rows[4].ocorrencia, 6);
    }

    void noSideFilesBesideTheDatabase()
    {
        QVERIFY_OK(dm->RunCalculation(QStringLiteral("670617279")));
        dm->ClearResults();
        dm->Disconnect();
        const QStringList files = QDir(dir->filePath(QStringLiteral("d"))).entryList(QDir::Files);
        QCOMPARE(files, QStringList{QStringLiteral("collatz.db")});
    }
};

QTEST_GUILESS_MAIN(CalculationTest)
#include "tst_calculation.moc"
