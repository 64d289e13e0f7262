#pragma once

#include "MainWindowHooks.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class TDM;
class TextList;

// The main window: entry field, Calculate, the result grid, the totals and
// the close path.
class TDlgCollatz : public QMainWindow
{
    Q_OBJECT
public:
    TDlgCollatz(TDM *dm, MainWindowHooks hooks, QWidget *parent = nullptr);
    ~TDlgCollatz() override;

    // The close steps, run once whichever way the window is closed.
    bool closeStepsDone() const { return m_closeStepsDone; }

    QStringList MessageList() const;

    QLineEdit *edtNumero = nullptr;
    QPushButton *btnCalc = nullptr;
    QPushButton *btnClose = nullptr;
    QTableView *JvDBGrid = nullptr;
    QLabel *lblTotal = nullptr;
    QAction *ActionCalcular = nullptr;
    TextList *LMDStrList = nullptr;

signals:
    void chartTitleChanged(const QString &title);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void ActionCalcularUpdate();
    void ActionCalcularExecute();
    void edtNumeroKeyPress();
    void edtNumeroClick();
    void btnCloseClick();
    void setChartTitle(const QString &title);

    TDM *m_dm;
    MainWindowHooks m_hooks;
    QString m_chartTitle;
    bool m_closeStepsDone = false;
};
