// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizard.h"

#include "UpdateWizardDialog.h"
#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

WebUpdateWizard::WebUpdateWizard(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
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
    wizard.exec();
    if (!wizard.restartChosen())
        return Result::Closed;
    return Result::Restart;
}

bool WebUpdateWizard::StartProgram(const QString &program)
{
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
