// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "CaptionButton.h"
#include "DBNavigator.h"
#include "DesignedControl.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "TestDatabase.h"
#include "siLangDispatcher.h"
#include "uDM.h"
#include "uDlgCollatz.h"

#include <QChartView>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include <memory>

// The main window on a real working database in a throw-away folder.
struct WindowFixture
{
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TsiLangDispatcher> siLangDispatcher = std::make_unique<TsiLangDispatcher>();
    std::unique_ptr<TDlgCollatz> window;
    int saves = 0;

    explicit WindowFixture(const UpdateServer &updateServer = {})
    {
        CreateWorkingDatabase(dir.path());
        dm = std::make_unique<TDM>(dir.path());
        dm->DataModuleCreate().orThrow(); // a failure fails the test that made the fixture
        MainWindowHooks hooks;
        hooks.saveSettings = [this](QWidget *) { ++saves; };
        hooks.updateServer = updateServer;
        window = std::make_unique<TDlgCollatz>(dm.get(), siLangDispatcher.get(), hooks);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    ~WindowFixture()
    {
        window.reset();
        dm.reset();
    }

    // The controls most tests look at.
    QLineEdit *entry() const { return Designed<QLineEdit>(window.get(), "edtNumero"); }
    ResultGrid *grid() const { return Designed<ResultGrid>(window.get(), "JvDBGrid"); }
    ResultChart *chart() const { return Designed<ResultChart>(window.get(), "DBChart"); }
    DBNavigator *navigator() const { return Designed<DBNavigator>(window.get(), "DBNavigator"); }
    // The points of the chart's line, as its view draws them.
    int chartPoints() const
    {
        const QList<QAbstractSeries *> series = chart()->findChild<QChartView *>()->chart()->series();
        return series.size() == 1 ? int(static_cast<const QXYSeries *>(series.first())->count()) : -1;
    }

    void calculate(const QString &number)
    {
        entry()->clear();
        QTest::keyClicks(entry(), number);
        QTest::mouseClick(Designed<CaptionButton>(window.get(), "btnCalc"), Qt::LeftButton);
    }

    QString logPath() const { return dir.filePath(QStringLiteral("collatz.txt")); }
};
