// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

void centre(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    // A window larger than the screen (a large scale factor on a small
    // screen) keeps its title bar and menu on it: its top-left part shows.
    frame.moveTopLeft(QPoint(qMax(frame.left(), available.left()), qMax(frame.top(), available.top())));
    window->move(frame.topLeft());
}

// A window manager frames a window only when it is shown, so before that its
// frame counts as the window alone, and the title bar pushes the window
// below the centre. This centres it again once the frame is known.
class CentreWhenFramed : public QObject
{
public:
    explicit CentreWhenFramed(QWidget *window)
        : QObject(window)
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
            centre(window);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void CentreOnDesktop(QWidget *window)
{
    centre(window);
    if (!window->isVisible())
        new CentreWhenFramed(window);
}
