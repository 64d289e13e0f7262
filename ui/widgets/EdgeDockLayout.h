// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLayout>
#include <QList>

// Places children against the edges of their parent, each keeping its size
// across the edge, and one child filling what is left. Children docked to
// opposite edges may overlap when the parent is small; the later one stays
// on top.
class EdgeDockLayout : public QLayout
{
public:
    enum Edge { Top, Bottom, Left, Fill };

    explicit EdgeDockLayout(QWidget *parent);
    ~EdgeDockLayout() override;

    // extent: the height of a top or bottom child, the width of a left one.
    void addDocked(QWidget *widget, Edge edge, int extent = 0);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Docked
    {
        QLayoutItem *item;
        Edge edge;
        int extent;
    };
    QList<Docked> m_items;
};
