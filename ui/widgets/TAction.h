// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Captioned.h"

#include <QAction>

// An action whose caption is kept apart from the text shown in menus, so that
// a menu can give it an access letter without changing the caption.
class TAction : public Captioned<TAction, QAction>
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
public:
    TAction(const QString &name, const QString &caption, QObject *parent)
        : Captioned(parent)
    {
        setObjectName(name);
        setCaption(caption);
    }

signals:
    void captionChanged(const QString &caption);
};
