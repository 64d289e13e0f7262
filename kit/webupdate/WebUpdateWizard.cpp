// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizard.h"

#include "UpdateWizardDialog.h"
#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

// Runs the update wizard as a modal dialog and reports whether the user chose to restart. Execute
// works on the update and language set beforehand, and has centre place the dialog before it is
// shown. It starts no program itself: restartProgram names the one to start, and StartProgram
// launches it when the caller is ready.
WebUpdateWizard::WebUpdateWizard(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
}

void WebUpdateWizard::centre(QWidget &wizard) const
{
    // Over the program's window once it shows; at start, before it does,
    // on the screen it will show on.
    const bool overParent = m_parent && m_parent->window()->isVisible();
    QScreen *screen = m_parent ? m_parent->window()->screen() : QGuiApplication::primaryScreen();
    if (!overParent && !screen)
        return;
    const QRect area = overParent ? m_parent->window()->frameGeometry() : screen->availableGeometry();
    wizard.adjustSize();
    // On a 1920 by 1080 area at the origin, a 600 by 400 wizard gets its top left corner at (660,
    // 340).
    QRect placed(QPoint(), wizard.frameGeometry().size());
    placed.moveCenter(area.center());
    wizard.move(placed.topLeft());
}

QString WebUpdateWizard::restartProgram() const
{
    return m_restartProgram.isEmpty() ? QCoreApplication::applicationFilePath() : m_restartProgram;
}

WebUpdateWizard::Result WebUpdateWizard::Execute()
{
    if (!m_update || !m_language)
        return Result::Closed;
    UpdateWizardDialog wizard({*m_update, *m_language}, m_parent);
    wizard.setWindowTitle(m_caption);
    centre(wizard);
    wizard.exec();
    if (!wizard.restartChosen())
        return Result::Closed;
    return Result::Restart;
}

bool WebUpdateWizard::StartProgram(const QString &program)
{
    // The program gets no arguments; its own folder becomes the working directory.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
