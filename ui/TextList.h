// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QStringList>

// A window's ordered, translatable list of texts, read by index.
class TextList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
public:
    TextList(const QString &name, const QStringList &items, QObject *parent)
        : QObject(parent)
        , m_items(items)
    {
        setObjectName(name);
    }

    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items; }

private:
    QStringList m_items;
};
