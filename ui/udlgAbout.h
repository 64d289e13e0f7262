// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "CaptionButton.h"
#include "CaptionLabel.h"

#include <QDialog>

class QLabel;
class QTextEdit;
class TextList;
class TsiLang;
class TsiLangDispatcher;

// The About window: the program's icon, name, version, copyright, the link to
// its web site and the usage notes in the active language.
class TdlgAbout : public QDialog
{
    Q_OBJECT
public:
    static inline const QString WebSite = QStringLiteral("https://quillora.example/");

    TdlgAbout(TsiLangDispatcher *dispatcher, QWidget *parent);

    // Creates, shows modally and destroys one About window.
    static void Open(TsiLangDispatcher *dispatcher, QWidget *parent);

    QWidget *Panel = nullptr;
    QLabel *ProgramIcon = nullptr;
    CaptionLabel *ProductName = nullptr;
    CaptionLabel *Version = nullptr;
    CaptionLabel *Copyright = nullptr;
    CaptionLabel *LMDslWebSite = nullptr;
    QTextEdit *reNote = nullptr;
    CaptionButton *OKButton = nullptr;
    TsiLang *siLang = nullptr;
    TextList *LMDStrList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPanel();
    void FormCreate();
    void FormShow();
    void openWebSite();

    TsiLangDispatcher *m_dispatcher;
};
