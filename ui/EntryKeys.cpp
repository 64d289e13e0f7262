// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "EntryKeys.h"

#include <QKeyEvent>

namespace EntryKeys {

bool ProducesCharacter(const QKeyEvent *event)
{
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
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    return !(text.front() >= u'0' && text.front() <= u'9');
}

} // namespace EntryKeys
