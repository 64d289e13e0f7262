// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AccessLetters.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

// Derives menu texts from captions in list order, so an earlier entry has first pick of a letter.
// Letters are compared in lower case: "Sair" then "Sobre" gives "&Sair" and "S&obre". Both
// AssignAccessLetters overloads pass their actions to assign, which works out every letter afresh
// on each call.
QStringList WithAccessLetters(const QStringList &captions)
{
    QSet<QChar> used;
    QStringList texts;
    for (const QString &caption : captions) {
        QString text;
        bool marked = false;
        for (const QChar c : caption) {
            if (!marked && c.isLetterOrNumber() && !used.contains(c.toLower())) {
                used.insert(c.toLower());
                text += u'&';
                marked = true;
            }
            text += c == u'&' ? QStringLiteral("&&") : QString(c);
        }
        texts << text;
    }
    return texts;
}

namespace {

QString captionOf(const QAction *action)
{
    // A submenu's caption is read from the QMenu, not from the action that opens it; without the
    // property, the action's text serves.
    const QVariant caption = action->menu() ? action->menu()->property("Caption") : action->property("Caption");
    return caption.isValid() ? caption.toString() : action->text();
}

void assign(const QList<QAction *> &actions)
{
    QList<QAction *> entries;
    QStringList captions;
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        // Separators enter neither list, so index n means the same entry in entries and in texts.
        entries << action;
        captions << captionOf(action);
    }
    const QStringList texts = WithAccessLetters(captions);
    for (int n = 0; n < entries.size(); ++n) {
        // The menu text changes, the caption stays: block the change signal
        // so that listeners of the caption are not woken for a display detail.
        const QSignalBlocker blocker(entries[n]);
        entries[n]->setText(texts[n]);
    }
}

} // namespace

void AssignAccessLetters(QMenu *menu)
{
    assign(menu->actions());
}

void AssignAccessLetters(QMenuBar *menuBar)
{
    assign(menuBar->actions());
}
