// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CaptionButton.h"

#include "DisplayText.h"

#include <QEvent>

#include <algorithm>

CaptionButton::CaptionButton(const QString &caption, const QRect &designed, QWidget *parent)
    : QPushButton(parent)
    , m_designed(designed)
{
    setCaption(caption);
}

void CaptionButton::setCaption(const QString &caption)
{
    m_caption = caption;
    setText(LiteralCaption(caption));
    fitCaption();
}

void CaptionButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCaption();
}

void CaptionButton::fitCaption()
{
    // The size hint is the caption plus the style's border and padding.
    setGeometry(m_designed.x(), m_designed.y(), std::max(m_designed.width(), sizeHint().width()), m_designed.height());
}
