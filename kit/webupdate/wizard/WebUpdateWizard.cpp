// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizard.h"

#include "WebUpdate.h"
#include "WebUpdateWizardDialog.h"
#include "WebUpdateWizardLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

WebUpdateWizard::WebUpdateWizard(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
}

void WebUpdateWizard::place(QWidget &wizard) const
{
    // Over a shown parent window, Qt centres a dialog by itself; a parent
    // not yet shown (the check at start) has no place to centre over.
    if (m_parent && m_parent->window()->isVisible())
        return;
    wizard.adjustSize();
    if (m_screenPlacement) {
        m_screenPlacement(&wizard);
        return;
    }
    QScreen *screen = m_parent ? m_parent->window()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect placed(QPoint(), wizard.frameGeometry().size());
    placed.moveCenter(screen->availableGeometry().center());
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
    WebUpdateWizardDialog wizard(*m_update, *m_language, m_parent);
    wizard.setWindowTitle(m_caption);
    place(wizard);
    wizard.exec();
    if (!wizard.restartChosen())
        return Result::Closed;
    return Result::Restart;
}

bool WebUpdateWizard::StartProgram(const QString &program)
{
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
