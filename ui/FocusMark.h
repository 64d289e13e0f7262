// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QWidget>

// A frame drawn over a control that the keyboard has reached with Tab or
// Shift+Tab, for controls whose own drawing shows no focus (the chart, an
// empty grid). It goes when the focus leaves the control, and comes back
// with the focus when the window or a menu gave it away for a moment.
class FocusMark : public QWidget
{
    Q_OBJECT
public:
    explicit FocusMark(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followFocus(const QFocusEvent *event);

    QWidget *m_focusTarget;
    bool m_tabbedTo = false;
};
