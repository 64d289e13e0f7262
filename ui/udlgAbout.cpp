// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "udlgAbout.h"

#include "AccessibleRoles.h"
#include "CaptionLabel.h"
#include "DisplayText.h"
#include "InfoWindow.h"
#include "Placement.h"
#include "ProgramVersion.h"
#include "TextList.h"
#include "WindowTranslation.h"
#include "siLangDispatcher.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QTextEdit>
#include <QUrl>

namespace {

CaptionLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *result = new CaptionLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setFont(font);
    return result;
}

} // namespace

TdlgAbout::TdlgAbout(TsiLangDispatcher *dispatcher, QWidget *parent)
    : QDialog(parent)
    , m_dispatcher(dispatcher)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("Acerca ..."));
    InfoWindow::SetUpFixedDialog(this, QSize(348, 339));
    LMDStrList = new TextList(QStringLiteral("LMDStrList"), {QStringLiteral("Versão")}, this);
    buildPanel();

    reNote = InfoWindow::MakeDocumentBox("reNote", {8, 124, 333, 177}, QColor(231, 234, 238), this);
    reNote->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    OKButton = InfoWindow::MakeOkButton(this, {266, 307});
    siLang = TranslateWindow(this, dispatcher);
    FormCreate();
}

void TdlgAbout::buildPanel()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Panel"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(8, 8, 333, 110);
    Panel = frame;

    ProgramIcon = new QLabel(Panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(QIcon(QStringLiteral(":/ui/quillora.svg")).pixmap(32, 32));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setGeometry(22, 21, 32, 32);

    ProductName = label(Panel, "ProductName", QStringLiteral("Quillora"),
                        DesignFont(QStringLiteral("Tahoma"), 15, true));
    ProductName->move(142, 26);

    Version = label(Panel, "Version", QString(), DesignFont(QStringLiteral("Tahoma"), 9));
    Version->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Copyright = label(Panel, "Copyright", QStringLiteral("Copyright © 2026 Quillora developers"),
                      DesignFont(QStringLiteral("MS Sans Serif"), 11));
    Copyright->move(83, 64);
    Copyright->setDesignedSize(QSize(200, 13), Panel->contentsRect().right() - Copyright->x());

    LMDslWebSite = label(Panel, "LMDslWebSite", WebSite, DesignFont(QStringLiteral("Tahoma"), 11));
    QFont link = LMDslWebSite->font();
    link.setUnderline(true);
    LMDslWebSite->setFont(link);
    QPalette blue = LMDslWebSite->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LMDslWebSite->setPalette(blue);
    LMDslWebSite->setCursor(Qt::PointingHandCursor);
    LMDslWebSite->move(124, 81);
    LMDslWebSite->setDesignedSize(QSize(120, 15), Panel->contentsRect().right() - LMDslWebSite->x());
    MakeLink(LMDslWebSite, WebSite, [this] { openWebSite(); });
}

void TdlgAbout::FormCreate()
{
    InfoWindow::LoadDocument(reNote, QStringLiteral("WARNING"), m_dispatcher->ActiveLanguage());
}

void TdlgAbout::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TdlgAbout::FormShow()
{
    Version->setCaption(LMDStrList->Items().value(0) + u' ' + ProgramVersionText());
    // The label grows to the left from its right edge at 326.
    Version->move(326 - Version->width(), 5);
}

void TdlgAbout::openWebSite()
{
    if (!LMDslWebSite->isEnabled())
        return;
    if (!QDesktopServices::openUrl(QUrl(WebSite)))
        LMDslWebSite->setEnabled(false);
}

void TdlgAbout::Open(TsiLangDispatcher *dispatcher, QWidget *parent)
{
    TdlgAbout window(dispatcher, parent);
    CentreOnDesktop(&window);
    window.exec();
}
