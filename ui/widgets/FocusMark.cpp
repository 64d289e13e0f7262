// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "FocusMark.h"

#include <QFocusEvent>
#include <QPainter>

FocusMark::FocusMark(QWidget *control)
    : QWidget(control)
    , m_focusTarget(control->focusProxy() ? control->focusProxy() : control)
{
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control->rect());
    hide();
    control->installEventFilter(this);
    m_focusTarget->installEventFilter(this);
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_focusTarget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        followFocus(static_cast<QFocusEvent *>(event));
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void FocusMark::followFocus(const QFocusEvent *event)
{
    // The focus given away to another window or a menu for a moment stays
    // the control's: so does its mark.
    const Qt::FocusReason reason = event->reason();
    if (event->lostFocus() && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return;
    if (event->gotFocus())
        raise(); // above what the control placed on itself since
    setVisible(event->gotFocus());
}

void FocusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
