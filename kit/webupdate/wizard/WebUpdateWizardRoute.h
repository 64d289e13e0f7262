// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>

#include <optional>

// The update wizard's route: which page follows, which buttons a page shows
// and what Cancel does, decided here alone from the page and what the wizard
// has learnt so far. The pages and the dialog ask; nothing here knows a widget.

// The pages, in the order they are shown; the value is the page's id in the
// dialog. There is no going back: a check or a download is not undone.
enum class WizardPage { Welcome, Check, WhatsNew, Licence, Components, Download, Done };

enum class DownloadState { Running, Failed, Installed };

struct WizardState
{
    bool newVersion = false; // the check found an update for this installation
    bool whatsNew = false;   // the update has a what's-new text in the wizard's language
    bool licence = false;    // and a licence text
    bool textShown = false;  // the what's-new or licence page could fetch its text
    bool licenceAccepted = false;
    DownloadState download = DownloadState::Running;
};

// The wizard's own buttons; Finish is captioned Exit or Restart by its page.
enum class WizardButton { Next, Cancel, Finish };

enum class CancelEffect {
    CloseWizard,
    StopDownload, // the download page stays open to say it was cancelled
    Nothing,      // once the files are installed, only Restart leaves
};

// The page that Next leads to; none where the wizard ends (Finish).
std::optional<WizardPage> NextPage(WizardPage page, const WizardState &state);
// The buttons shown, left to right: only those that make sense in the state.
QList<WizardButton> Buttons(WizardPage page, const WizardState &state);
// Whether the shown Next or Finish may be pressed. An installation moves on
// by itself, so on the download page only a failure is left by a button.
bool MayGoOn(WizardPage page, const WizardState &state);
// What Cancel, Escape or the window's close button does.
CancelEffect WhatCancelDoes(WizardPage page, const WizardState &state);
