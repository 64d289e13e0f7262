// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "EntryKeys.h"

#include <QKeyEvent>

namespace {

// A key held with Alt belongs to the menu bar's access letters; one that
// opens no menu gives the field nothing at all, not even a letter for it to
// refuse, so it clears nothing either.
bool HeldForTheMenu(const QKeyEvent *event)
{
    return event->modifiers() & Qt::AltModifier;
}

} // namespace

namespace EntryKeys {

bool ProducesCharacter(const QKeyEvent *event)
{
    if (HeldForTheMenu(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: break;
    }
    if (event->modifiers() & Qt::ControlModifier)
        return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    return !event->text().isEmpty() && event->text().front().isPrint();
}

bool IsRefused(const QKeyEvent *event)
{
    const QString text = event->text();
    if (HeldForTheMenu(event))
        return !text.isEmpty();
    if (event->modifiers() & Qt::ControlModifier)
        return false;
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    return !(text.front() >= u'0' && text.front() <= u'9');
}

} // namespace EntryKeys
