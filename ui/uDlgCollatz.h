// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "MainWindowForm.h"
#include "MainWindowHooks.h"

#include <QList>
#include <QMainWindow>

class MessageBoxDialog;
class TsiLang;
class TsiLangDispatcher;
class TDM;
class TextList;
class UpdateCheck;
class WaveList;

// The main window: the handlers of its designed controls (MainWindowForm),
// its messages and its close path.
class TDlgCollatz : public QMainWindow
{
    Q_OBJECT
public:
    // The dispatcher holds the program's language; it outlives the window.
    TDlgCollatz(TDM *dm, TsiLangDispatcher *dispatcher, MainWindowHooks hooks, QWidget *parent = nullptr);
    ~TDlgCollatz() override;

    bool closeStepsDone() const { return m_closeStepsDone; }
    // The messages in the active language, named by MessageItem.
    QStringList MessageList() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void connectEnableRules();

    void FormCreate();
    void FormClose();
    void FormDestroy();
    void ActionCalcularUpdate();
    void ActionCalcularExecute();
    void ActionPrintGraphUpdate();
    void ActionPrintGraphExecute();
    void languageActionsUpdate();
    void edtNumeroKeyPress();
    void edtNumeroClick();
    void btnCloseClick();

    TDM *m_dm;
    TsiLangDispatcher *m_dispatcher;
    MainWindowHooks m_hooks;
    MainWindowForm m_form;
    TextList *LMDStrList = nullptr;
    WaveList *LMDWaveList = nullptr;
    MessageBoxDialog *LMDMBoxDlg = nullptr;
    TsiLang *siLang = nullptr;
    UpdateCheck *m_updateCheck = nullptr;
    bool m_closeStepsDone = false;
};
