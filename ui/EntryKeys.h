// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QKeyEvent;

// How the number field treats a key press.
namespace EntryKeys {

// True for a key that gives the field a character: printable characters,
// Backspace, Enter, Esc and Ctrl+letter, none held with Alt. Delete, the arrows, Home and End
// only move the caret or delete forwards.
bool ProducesCharacter(const QKeyEvent *event);

// True for a typed character that the field refuses: anything printable
// that is not an ASCII digit, and anything typed with Alt. Pasted text is
// not filtered.
bool IsRefused(const QKeyEvent *event);

} // namespace EntryKeys
