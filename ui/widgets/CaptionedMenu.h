// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "DisplayText.h"

#include <QMenu>

// A menu whose caption is kept apart from its title, so that the menu bar can
// give it an access letter.
class CaptionedMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
public:
    CaptionedMenu(const QString &name, const QString &caption, QWidget *parent)
        : QMenu(parent)
    {
        setObjectName(name);
        setCaption(caption);
    }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        setTitle(LiteralCaption(caption));
        emit captionChanged(caption);
    }

signals:
    void captionChanged(const QString &caption);

private:
    QString m_caption;
};
