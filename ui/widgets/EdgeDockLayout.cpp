// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "EdgeDockLayout.h"

#include <QWidget>

EdgeDockLayout::EdgeDockLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

EdgeDockLayout::~EdgeDockLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void EdgeDockLayout::addDocked(QWidget *widget, Edge edge, int extent)
{
    addChildWidget(widget);
    m_items.append({new QWidgetItem(widget), edge, extent});
    widget->raise();
}

void EdgeDockLayout::addItem(QLayoutItem *item)
{
    m_items.append({item, Fill, 0});
}

QLayoutItem *EdgeDockLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].item : nullptr;
}

QLayoutItem *EdgeDockLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index).item : nullptr;
}

int EdgeDockLayout::count() const
{
    return int(m_items.size());
}

QSize EdgeDockLayout::sizeHint() const
{
    QSize size;
    for (const Docked &docked : m_items)
        size = size.expandedTo(docked.item->geometry().size());
    return size;
}

void EdgeDockLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect rest = rect;
    for (const Docked &docked : m_items) {
        switch (docked.edge) {
        case Top:
            docked.item->setGeometry({rest.left(), rest.top(), rest.width(), docked.extent});
            rest.setTop(rest.top() + docked.extent);
            break;
        case Bottom:
            docked.item->setGeometry({rest.left(), rect.bottom() + 1 - docked.extent, rest.width(), docked.extent});
            break;
        case Left:
            docked.item->setGeometry({rest.left(), rest.top(), docked.extent, rest.height()});
            rest.setLeft(rest.left() + docked.extent);
            break;
        case Fill: docked.item->setGeometry(rest); break;
        }
    }
}
