// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// One switch of the main window's language from its Language menu: the
// translator applies its column of the table and the window is repainted
// before the action returns.

#include "DesignedControl.h"
#include "Languages.h"
#include "TAction.h"
#include "TestDatabase.h"
#include "siLangDispatcher.h"
#include "uDM.h"
#include "uDlgCollatz.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void SwitchMainWindowLanguage(benchmark::State &state)
{
    QTemporaryDir dir;
    CreateWorkingDatabase(dir.path());
    TDM dm(dir.path());
    dm.DataModuleCreate().orThrow();
    TsiLangDispatcher dispatcher;
    TDlgCollatz window(&dm, &dispatcher, {});
    window.show();
    QApplication::processEvents();
    // English and French, by turns.
    auto *english = Designed<TAction>(&window, LanguageOf(LanguageNumber::English).action);
    auto *french = Designed<TAction>(&window, LanguageOf(LanguageNumber::French).action);
    bool toEnglish = true;
    for (auto _ : state) {
        (toEnglish ? english : french)->trigger();
        toEnglish = !toEnglish;
    }
}

} // namespace

BENCHMARK(SwitchMainWindowLanguage)->Unit(benchmark::kMicrosecond);
