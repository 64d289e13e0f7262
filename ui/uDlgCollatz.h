// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "CaptionButton.h"
#include "MainWindowHooks.h"

#include <QList>
#include <QMainWindow>

class CaptionLabel;
class MessageBoxDialog;
class TsiLang;
class TsiLangDispatcher;
class CaptionedMenu;
class DBNavigator;
class QLineEdit;
class ResultChart;
class ResultGrid;
class TAction;
class TDM;
class TextList;
class UpdateCheck;
class WaveList;

// The main window: the number field, Calculate and Print, the result grid
// with its navigator, the totals, the chart, the menus and the close path.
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

    QWidget *pnlTop = nullptr;
    QWidget *pnlLeft = nullptr;
    QWidget *pnlRight = nullptr;
    CaptionLabel *lblResults = nullptr;
    ResultGrid *JvDBGrid = nullptr;
    CaptionLabel *lblTotal = nullptr;
    DBNavigator *dbNavigator = nullptr;
    CaptionLabel *lblNumber = nullptr;
    QLineEdit *edtNumero = nullptr;
    CaptionButton *btnCalc = nullptr;
    CaptionButton *brnPrintGraph = nullptr;
    CaptionButton *btnClose = nullptr;
    ResultChart *DBChart = nullptr;

    QObject *ActionManager = nullptr;
    TAction *ActionCalcular = nullptr;
    TAction *ActionPrintGraph = nullptr;
    TAction *ActionUdpates = nullptr;
    TAction *ActionWhatIs = nullptr;
    TAction *ActionAbout = nullptr;
    QList<TAction *> languageActions; // in menu order: Deutsch ... Português
    TAction *sair1 = nullptr;
    CaptionedMenu *ficheiro1 = nullptr;
    CaptionedMenu *idioma1 = nullptr;
    CaptionedMenu *ajuda1 = nullptr;
    TextList *LMDStrList = nullptr;
    WaveList *LMDWaveList = nullptr;
    MessageBoxDialog *LMDMBoxDlg = nullptr;
    TsiLang *siLang = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanels();
    void buildLeftPanel();
    void buildRightPanel();
    void buildActions();
    void buildMenu();
    void setTabOrder();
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
    UpdateCheck *m_updateCheck = nullptr;
    bool m_closeStepsDone = false;
};
