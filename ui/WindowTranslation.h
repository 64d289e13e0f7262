// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QStringList>

class QWidget;
class TsiLang;
class TsiLangDispatcher;

// Creates the window's translator ("siLang") with the table shipped for its
// class, registers it with the dispatcher (translating the window when the
// active language is not the designed one) and returns it. The table's paths
// reach the window's components through their properties; what every window
// has in common is handled first: the window's own title, a button's or a
// label's caption, a control's hint, and the rule that a control showing its
// parent's font is left alone. Paths starting with one of skippedPrefixes
// are never set.
TsiLang *TranslateWindow(QWidget *window, TsiLangDispatcher *dispatcher, const QStringList &skippedPrefixes = {});
