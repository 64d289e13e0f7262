// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Moves the frame into the area; one larger than it keeps its top-left part there.
QPoint clampedInto(QRect frame, const QRect &area)
{
    frame.moveLeft(qMax(area.left(), qMin(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - frame.height())));
    return frame.topLeft();
}

// The part of the screen that a window may cover. At a fractional scale
// factor (1.5) the screen's size in the window's pixels is rounded, and so is
// the frame's: the area ends one pixel short, or the frame's last row could
// lie past the screen's edge.
QRect usableArea(const QScreen *screen)
{
    const QRect available = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    return ratio == std::floor(ratio) ? available : available.adjusted(0, 0, -1, -1);
}

void centre(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(clampedInto(frame, usableArea(screen)));
}

const QScreen *screenHolding(const QPoint &position)
{
    const auto screens = QGuiApplication::screens();
    const auto holder = std::find_if(screens.begin(), screens.end(), [&](const QScreen *screen) {
        return screen->availableGeometry().contains(position);
    });
    return holder == screens.end() ? nullptr : *holder;
}

void keepOnItsScreen(QWidget *window)
{
    if (const QScreen *screen = screenHolding(window->pos()))
        window->move(clampedInto(window->frameGeometry(), usableArea(screen)));
}

// A window manager frames a window only when it is shown, so before that its
// frame counts as the window alone: the title bar and borders would push the
// window below the centre or past the screen's edge. This places it again
// once the frame is known.
class PlaceWhenFramed : public QObject
{
public:
    PlaceWhenFramed(QWidget *window, void (*place)(QWidget *))
        : QObject(window)
        , m_place(place)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (placed && window->frameGeometry() != window->geometry()) {
            window->removeEventFilter(this);
            m_place(window);
            deleteLater();
        }
        return false;
    }

private:
    void (*m_place)(QWidget *);
};

void place(QWidget *window, void (*how)(QWidget *))
{
    how(window);
    if (!window->isVisible())
        new PlaceWhenFramed(window, how);
}

} // namespace

void CentreOnDesktop(QWidget *window)
{
    place(window, centre);
}

void KeepOnItsScreen(QWidget *window)
{
    if (screenHolding(window->pos()))
        place(window, keepOnItsScreen);
    else
        CentreOnDesktop(window);
}
