// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "DBNavigator.h"

#include "ResultGrid.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

DBNavigator::DBNavigator(ResultGrid *grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("DBNavigator"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    static const char *const icons[] = {":/navigator/first.svg", ":/navigator/prior.svg", ":/navigator/next.svg",
                                        ":/navigator/last.svg"};
    for (int n = 0; n < ButtonCount; ++n) {
        auto *button = new QToolButton(this);
        button->setIcon(QIcon(QLatin1String(icons[n])));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        m_buttons[n] = button;
    }
    connect(m_buttons[First], &QToolButton::clicked, this, [this] { m_grid->setCurrentRow(0); });
    connect(m_buttons[Prior], &QToolButton::clicked, this, [this] { m_grid->setCurrentRow(m_grid->currentRow() - 1); });
    connect(m_buttons[Next], &QToolButton::clicked, this, [this] { m_grid->setCurrentRow(m_grid->currentRow() + 1); });
    connect(m_buttons[Last], &QToolButton::clicked, this,
            [this] { m_grid->setCurrentRow(m_grid->model()->rowCount() - 1); });
    connect(grid, &ResultGrid::currentRowChanged, this, &DBNavigator::updateButtons);
    setHints(
        {QStringLiteral("primeiro"), QStringLiteral("anterior"), QStringLiteral("seguinte"), QStringLiteral("último")});
    updateButtons();
}

void DBNavigator::setHints(const QStringList &hints)
{
    m_hints = hints;
    for (int n = 0; n < ButtonCount; ++n) {
        m_buttons[n]->setToolTip(hints.value(n));
        m_buttons[n]->setAccessibleName(hints.value(n));
    }
}

void DBNavigator::updateButtons()
{
    const int rows = m_grid->model()->rowCount();
    const int row = m_grid->currentRow();
    const bool any = rows > 0 && row >= 0;
    m_buttons[First]->setEnabled(any && row > 0);
    m_buttons[Prior]->setEnabled(any && row > 0);
    m_buttons[Next]->setEnabled(any && row < rows - 1);
    m_buttons[Last]->setEnabled(any && row < rows - 1);
}
