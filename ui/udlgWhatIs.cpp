// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "udlgWhatIs.h"

#include "InfoWindow.h"
#include "Placement.h"
#include "WindowTranslation.h"
#include "siLangDispatcher.h"

#include <QTextEdit>

TdlgWhatIs::TdlgWhatIs(TsiLangDispatcher *dispatcher, QWidget *parent)
    : QDialog(parent)
    , m_dispatcher(dispatcher)
{
    setObjectName(QStringLiteral("dlgWhatIs"));
    setWindowTitle(QStringLiteral("Conjectura de Collatz - o que é ..."));
    InfoWindow::SetUpFixedDialog(this, QSize(411, 368));

    reInfo = InfoWindow::MakeDocumentBox("reInfo", {0, 0, 411, 329}, palette().color(QPalette::Window), this);
    OKButton = InfoWindow::MakeOkButton(this, {328, 335});
    siLang = TranslateWindow(this, dispatcher);
    FormCreate();
}

void TdlgWhatIs::FormCreate()
{
    InfoWindow::LoadDocument(reInfo, QStringLiteral("INFO"), m_dispatcher->ActiveLanguage());
}

void TdlgWhatIs::Open(TsiLangDispatcher *dispatcher, QWidget *parent)
{
    TdlgWhatIs window(dispatcher, parent);
    CentreOnDesktop(&window);
    window.exec();
}
