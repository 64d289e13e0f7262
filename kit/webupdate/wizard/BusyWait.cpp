// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "BusyWait.h"

#include "HttpFetch.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Blocks its caller until a fetch ends while events keep being handled, and offers a way to cancel
// once the wait grows long. The timer starts here, not in waitFor, so one delay covers several
// fetches made with the same object. showWindow and cancel run inside the loop of waitFor and
// steer it through m_reenter, m_cancelled and quit.
BusyWait::BusyWait(const QString &text, const QString &cancel, QWidget *parent)
    : m_text(text)
    , m_cancelText(cancel)
    , m_parent(parent)
{
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &BusyWait::showWindow);
    if (!m_text.isEmpty())
        m_showTimer.start(ShowAfterMs);
}

BusyWait::~BusyWait()
{
    delete m_window;
}

bool BusyWait::waitFor(HttpFetch &fetch)
{
    QEventLoop loop;
    connect(&fetch, &HttpFetch::finished, &loop, &QEventLoop::quit);
    m_loop = &loop;
    // A fetch that has already finished never enters the loop. m_cancelled is not reset, so after
    // one cancelled wait later fetches are aborted at once.
    while (!fetch.isFinished() && !m_cancelled) {
        m_reenter = false;
        const bool windowShown = m_window && m_window->isVisible();
        // The flags hold for the whole exec call, so showWindow has to end the loop for input to
        // be let in. Input held back until then is delivered later, not lost.
        loop.exec(windowShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // Anything else that ends the loop (QCoreApplication::exit when the
        // program is told to end) ends the wait too.
        if (!fetch.isFinished() && !m_reenter)
            m_cancelled = true;
    }
    m_loop = nullptr;
    if (m_cancelled)
        fetch.abort();
    return !m_cancelled;
}

void BusyWait::showWindow()
{
    m_window = new QDialog(m_parent);
    m_window->setObjectName(QStringLiteral("UpdateBusyWindow"));
    m_window->setWindowTitle(QGuiApplication::applicationDisplayName());
    m_window->setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(m_window);
    auto *label = new QLabel(m_text, m_window);
    label->setObjectName(QStringLiteral("text"));
    layout->addWidget(label);
    auto *bar = new QProgressBar(m_window);
    bar->setRange(0, 0); // no end to show: the server gives none
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto *buttons = new QDialogButtonBox(m_window);
    QPushButton *cancel = buttons->addButton(m_cancelText, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &BusyWait::cancel);
    // Covers Escape and closing the window; hiding it in cancel does not emit rejected again.
    connect(m_window, &QDialog::rejected, this, &BusyWait::cancel);
    m_window->show();
    // From now on input goes to the window: wait again, taking it.
    m_reenter = true;
    // Between two fetches there is no loop to quit; the next waitFor then finds the window
    // visible.
    if (m_loop)
        m_loop->quit();
}

void BusyWait::cancel()
{
    m_cancelled = true;
    if (m_window)
        m_window->hide();
    if (m_loop)
        m_loop->quit();
}
