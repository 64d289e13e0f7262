// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizardRoute.h"

#include <QTest>

namespace {

// One page in one state, and everything the route answers there.
struct RouteCase
{
    WizardPage page;
    WizardState state;
    std::optional<WizardPage> next;
    QList<WizardButton> buttons;
    bool mayGoOn;
    CancelEffect cancel;
};

using enum WizardPage;
using enum CancelEffect;
const QList<WizardButton> NextAndCancel = {WizardButton::Next, WizardButton::Cancel};
const QList<WizardButton> FinishAlone = {WizardButton::Finish};
const QList<WizardButton> CancelAlone = {WizardButton::Cancel};

} // namespace

Q_DECLARE_METATYPE(RouteCase)

class WizardRouteTest : public QObject
{
    Q_OBJECT

private slots:
    void routeOfEachPageAndState_data()
    {
        QTest::addColumn<RouteCase>("expected");
        const WizardState bothTexts{.newVersion = true, .whatsNew = true, .licence = true};
        WizardState licenceOnly = bothTexts;
        licenceOnly.whatsNew = false;
        WizardState noTexts = licenceOnly;
        noTexts.licence = false;
        WizardState shown = bothTexts;
        shown.textShown = true;
        WizardState shownNoLicence = shown;
        shownNoLicence.licence = false;
        WizardState accepted = shown;
        accepted.licenceAccepted = true;
        WizardState acceptedNotShown = accepted;
        acceptedNotShown.textShown = false;
        const WizardState failed{.newVersion = true, .download = DownloadState::Failed};
        const WizardState installed{.newVersion = true, .download = DownloadState::Installed};

        QTest::newRow("welcome") << RouteCase{Welcome, {}, Check, NextAndCancel, true, CloseWizard};
        QTest::newRow("check: both texts") << RouteCase{Check, bothTexts, WhatsNew, NextAndCancel, true, CloseWizard};
        QTest::newRow("check: licence only")
            << RouteCase{Check, licenceOnly, Licence, NextAndCancel, true, CloseWizard};
        QTest::newRow("check: no texts") << RouteCase{Check, noTexts, Components, NextAndCancel, true, CloseWizard};
        QTest::newRow("check: nothing new") << RouteCase{Check, {}, std::nullopt, FinishAlone, true, CloseWizard};
        QTest::newRow("what's new, then licence")
            << RouteCase{WhatsNew, shown, Licence, NextAndCancel, true, CloseWizard};
        QTest::newRow("what's new, no licence")
            << RouteCase{WhatsNew, shownNoLicence, Components, NextAndCancel, true, CloseWizard};
        QTest::newRow("what's new not fetched")
            << RouteCase{WhatsNew, bothTexts, Licence, NextAndCancel, false, CloseWizard};
        QTest::newRow("licence accepted") << RouteCase{Licence, accepted, Components, NextAndCancel, true, CloseWizard};
        QTest::newRow("licence refused") << RouteCase{Licence, shown, Components, NextAndCancel, false, CloseWizard};
        QTest::newRow("licence not fetched")
            << RouteCase{Licence, acceptedNotShown, Components, NextAndCancel, false, CloseWizard};
        QTest::newRow("components") << RouteCase{Components, noTexts, Download, NextAndCancel, true, CloseWizard};
        QTest::newRow("downloading") << RouteCase{Download, noTexts, Done, CancelAlone, false, StopDownload};
        QTest::newRow("download failed") << RouteCase{Download, failed, std::nullopt, FinishAlone, true, CloseWizard};
        QTest::newRow("installed, moving on") << RouteCase{Download, installed, Done, FinishAlone, false, CloseWizard};
        QTest::newRow("done") << RouteCase{Done, installed, std::nullopt, FinishAlone, true, Nothing};
    }
    void routeOfEachPageAndState()
    {
        QFETCH(RouteCase, expected);
        QCOMPARE(NextPage(expected.page, expected.state), expected.next);
        QCOMPARE(Buttons(expected.page, expected.state), expected.buttons);
        QCOMPARE(MayGoOn(expected.page, expected.state), expected.mayGoOn);
        QCOMPARE(WhatCancelDoes(expected.page, expected.state), expected.cancel);
    }
};

QTEST_APPLESS_MAIN(WizardRouteTest)
#include "tst_wizardroute.moc"
