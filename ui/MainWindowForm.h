// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>

class CaptionButton;
class CaptionLabel;
class CaptionedMenu;
class DBNavigator;
class QLineEdit;
class QMainWindow;
class QObject;
class QWidget;
class ResultChart;
class ResultGrid;
class ResultTableModel;
class TAction;

// The main window as its designer made it: the controls, the actions and the
// menus, under the names the translation tables and the tests find them by.
// The controls are the rows of one table (MainWindowForm.cpp): name, class,
// parent, rectangle and designed properties. The window connects them to its
// handlers.
struct MainWindowForm
{
    QWidget *pnlTop = nullptr;
    QWidget *pnlLeft = nullptr;
    QWidget *pnlRight = nullptr;
    CaptionLabel *lblResults = nullptr;
    ResultGrid *JvDBGrid = nullptr;
    DBNavigator *dbNavigator = nullptr;
    CaptionLabel *lblTotal = nullptr;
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
};

// Builds the form into window, which takes the designed font, its controls,
// menus, tab order and size. The grid and the chart show results.
MainWindowForm BuildMainWindowForm(QMainWindow *window, ResultTableModel *results);
