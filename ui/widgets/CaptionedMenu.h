// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Captioned.h"

#include <QMenu>

// A menu whose caption is kept apart from its title, so that the menu bar can
// give it an access letter.
class CaptionedMenu : public Captioned<CaptionedMenu, QMenu>
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
public:
    CaptionedMenu(const QString &name, const QString &caption, QWidget *parent)
        : Captioned(parent)
    {
        setObjectName(name);
        setCaption(caption);
    }

signals:
    void captionChanged(const QString &caption);
};
