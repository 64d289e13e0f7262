// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QWidget>

// A frame drawn over a control while it has the keyboard focus, for controls
// whose own drawing shows no focus (the chart, an empty grid, a link). It
// goes when the focus leaves the control, and stays while the window or a
// menu has the focus for a moment.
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
};
