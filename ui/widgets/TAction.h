// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "DisplayText.h"

#include <QAction>

// An action whose caption is kept apart from the text shown in menus, so that
// a menu can give it an access letter without changing the caption.
class TAction : public QAction
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
public:
    TAction(const QString &name, const QString &caption, QObject *parent)
        : QAction(parent)
    {
        setObjectName(name);
        setCaption(caption);
    }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        setText(LiteralCaption(caption));
        emit captionChanged(caption);
    }

signals:
    void captionChanged(const QString &caption);

private:
    QString m_caption;
};
