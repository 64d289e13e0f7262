// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// What the user waits for after pressing Calculate: the real main window on a
// real working database, the number typed into the entry field, a click on
// Calculate, and the wait until the window is idle again with the grid and
// the chart painted. Beside it, for each entry, RunCalculation alone on the
// same kind of database.

#include "CaptionButton.h"
#include "DesignedControl.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "TestDatabase.h"
#include "siLangDispatcher.h"
#include "uDM.h"
#include "uDlgCollatz.h"

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Entries whose trajectories grow from 111 to 986 steps.
const std::map<qint64, int> StepsOf = {{27, 111}, {97, 118}, {871, 178}, {837799, 524}, {670617279, 986}};

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QWidget *viewportOf(QWidget *widget)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(widget);
    if (!area)
        area = widget->findChild<QAbstractScrollArea *>();
    return area->viewport();
}

// Runs the event loop until nothing is left to do and both counters have
// seen a paint since they were reset.
void waitUntilIdleAndPainted(PaintCounter &grid, PaintCounter &chart)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (;;) {
        QCoreApplication::sendPostedEvents();
        const bool busy = dispatcher->processEvents(QEventLoop::AllEvents);
        if (!busy && grid.paints > 0 && chart.paints > 0)
            return;
    }
}

// A data module on an empty working database in a throw-away folder.
struct WorkingDatabase
{
    WorkingDatabase()
    {
        CreateWorkingDatabase(dir.path());
        dm.DataModuleCreate().orThrow();
    }
    QTemporaryDir dir;
    TDM dm{dir.path()};
};

void UserPressesCalculate(benchmark::State &state)
{
    const int steps = StepsOf.at(state.range(0));
    const QString number = QString::number(state.range(0));
    WorkingDatabase database;
    TsiLangDispatcher dispatcher;
    TDlgCollatz window(&database.dm, &dispatcher, {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("the window was not shown");
    PaintCounter grid(viewportOf(Designed<ResultGrid>(&window, "JvDBGrid")));
    PaintCounter chart(viewportOf(Designed<ResultChart>(&window, "DBChart")));
    for (auto _ : state) {
        // A click selects the old number, so typing replaces it; the first
        // digit clears the previous results, as it does for the user.
        QTest::mouseClick(Designed<QLineEdit>(&window, "edtNumero"), Qt::LeftButton);
        QTest::keyClicks(Designed<QLineEdit>(&window, "edtNumero"), number);
        grid.paints = chart.paints = 0;
        QTest::mouseClick(Designed<CaptionButton>(&window, "btnCalc"), Qt::LeftButton);
        waitUntilIdleAndPainted(grid, chart);
    }
    if (Designed<ResultGrid>(&window, "JvDBGrid")->model()->rowCount() != steps)
        state.SkipWithError("wrong row count");
    state.SetLabel(std::to_string(steps) + " steps");
}

void RunCalculationAlone(benchmark::State &state)
{
    const int steps = StepsOf.at(state.range(0));
    const QString number = QString::number(state.range(0));
    WorkingDatabase database;
    database.dm.OpenResults().orThrow();
    for (auto _ : state) {
        if (const auto outcome = database.dm.RunCalculation(number); !outcome || outcome->steps != steps)
            state.SkipWithError("wrong step count");
    }
    state.SetLabel(std::to_string(steps) + " steps");
}

void EveryEntry(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("entry")->Unit(benchmark::kMillisecond);
    for (const auto &[entry, steps] : StepsOf)
        benchmark->Arg(entry);
}

} // namespace

BENCHMARK(UserPressesCalculate)->Apply(EveryEntry);
BENCHMARK(RunCalculationAlone)->Apply(EveryEntry);
