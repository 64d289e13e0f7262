// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QStringList>
#include <QWidget>

class QToolButton;
class ResultGrid;

// Four buttons that move the grid's current row: first, previous, next, last.
// A button is disabled where it cannot move, and all are while there are no
// rows. The buttons take no keyboard focus; their hints name them to screen
// readers too.
class DBNavigator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList Hints READ Hints WRITE setHints)
public:
    enum Button { First, Prior, Next, Last, ButtonCount };

    DBNavigator(ResultGrid *grid, QWidget *parent);

    QStringList Hints() const { return m_hints; }
    void setHints(const QStringList &hints);

    QToolButton *button(Button which) const { return m_buttons[which]; }

private:
    void updateButtons();

    ResultGrid *m_grid;
    QToolButton *m_buttons[ButtonCount];
    QStringList m_hints;
};
