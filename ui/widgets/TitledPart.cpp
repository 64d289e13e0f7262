// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TitledPart.h"

PartTitle::PartTitle(const QString &caption, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
{
}

void PartTitle::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

TitledPart::TitledPart(const QString &caption, QObject *parent)
    : QObject(parent)
    , m_title(new PartTitle(caption, this))
{
}
