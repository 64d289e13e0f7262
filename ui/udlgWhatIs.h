// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "CaptionButton.h"

#include <QDialog>

class QTextEdit;
class TsiLang;
class TsiLangDispatcher;

// The explanation of the Collatz conjecture, in the active language.
class TdlgWhatIs : public QDialog
{
    Q_OBJECT
public:
    TdlgWhatIs(TsiLangDispatcher *dispatcher, QWidget *parent);

    // Creates, shows modally and destroys one explanation window.
    static void Open(TsiLangDispatcher *dispatcher, QWidget *parent);

    QTextEdit *reInfo = nullptr;
    CaptionButton *OKButton = nullptr;
    TsiLang *siLang = nullptr;

private:
    void FormCreate();

    TsiLangDispatcher *m_dispatcher;
};
