// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CaptionLabel.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

CaptionLabel::CaptionLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void CaptionLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    setText(WithLineBreaks(caption));
    fitText();
    emit captionChanged(caption);
}

void CaptionLabel::setDesignedSize(const QSize &size, int maxWidth)
{
    m_designedSize = size;
    m_maxWidth = std::max(maxWidth, size.width());
    fitText();
}

void CaptionLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitText();
}

void CaptionLabel::fitText()
{
    if (m_designedSize.isEmpty()) {
        adjustSize();
        return;
    }
    // The width of the longest line, each line unbroken.
    const int longestLine = QFontMetrics(font()).size(0, text()).width();
    const int chrome = width() - contentsRect().width();
    resize(std::clamp(longestLine + chrome, m_designedSize.width(), m_maxWidth), m_designedSize.height());
}
