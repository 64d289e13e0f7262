// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QStringList>

class QMenu;
class QMenuBar;

// Menu texts with access letters: each caption gets the first of its letters
// or digits that no caption before it in the same menu uses ("&" marks it);
// a caption without a free letter gets none. Literal "&" is doubled.
QStringList WithAccessLetters(const QStringList &captions);

// Gives the entries of a menu, or the titles of a menu bar, their access
// letters from their captions (TAction::Caption or the "Caption" property).
void AssignAccessLetters(QMenu *menu);
void AssignAccessLetters(QMenuBar *menuBar);
