// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "uDlgCollatz.h"

#include "AccessibleRoles.h"
#include "CalculationLog.h"
#include "CaptionLabel.h"
#include "ChartPrintModule.h"
#include "Collatz.h"
#include "EntryKeys.h"
#include "ErrorReport.h"
#include "MessageBoxDialog.h"
#include "MessageList.h"
#include "ProgramModule.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "ResultTableModel.h"
#include "TAction.h"
#include "TextList.h"
#include "UpdateCheck.h"
#include "WaveList.h"
#include "WindowTranslation.h"
#include "siLangDispatcher.h"
#include "uDM.h"
#include "udlgAbout.h"
#include "udlgWhatIs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

TDlgCollatz::TDlgCollatz(TDM *dm, TsiLangDispatcher *dispatcher, MainWindowHooks hooks, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_dispatcher(dispatcher)
    , m_hooks(std::move(hooks))
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/window-icon/%1x%1/apps/quillora.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    // Every other window of the program (the update wizard and its small
    // windows, the notices) carries the same icon.
    QApplication::setWindowIcon(icon);
    LMDStrList = new TextList(QStringLiteral("LMDStrList"), DesignedMessages(), this);
    m_form = BuildMainWindowForm(this, m_dm->FDtblNumero());
    connectHandlers();
    connectEnableRules();
    LMDWaveList = new WaveList(this);
    LMDMBoxDlg = new MessageBoxDialog(LMDWaveList, this);
    m_updateCheck = new UpdateCheck(m_hooks.updateServer, m_dispatcher, this);
    // The new version starts once this one has run its close steps and ended.
    connect(m_updateCheck, &UpdateCheck::restartWanted, this, [this](const QString &program) {
        if (m_hooks.restartWith)
            m_hooks.restartWith(program);
        close();
    });
    siLang = TranslateWindow(this, m_dispatcher, UpdateCheck::InstallationPaths());
    FormCreate();
}

TDlgCollatz::~TDlgCollatz()
{
    FormDestroy();
}

void TDlgCollatz::connectHandlers()
{
    for (int n = 0; n < m_form.languageActions.size(); ++n) {
        const LanguageNumber language = LanguageMenuOrder[n];
        connect(m_form.languageActions[n], &QAction::triggered, this, [this, language] {
            m_dispatcher->setActiveLanguage(language);
            // The new texts are on screen when the action returns.
            update();
            QCoreApplication::processEvents();
        });
    }
    connect(m_form.ActionCalcular, &QAction::triggered, this, [this] { ActionCalcularExecute(); });
    connect(m_form.ActionPrintGraph, &QAction::triggered, this, [this] { ActionPrintGraphExecute(); });
    connect(m_form.ActionUdpates, &QAction::triggered, this,
            [this] { m_updateCheck->checkFromMenu(LMDMBoxDlg, *LMDStrList); });
    connect(m_form.ActionWhatIs, &QAction::triggered, this, [this] { TdlgWhatIs::Open(m_dispatcher, this); });
    connect(m_form.ActionAbout, &QAction::triggered, this, [this] { TdlgAbout::Open(m_dispatcher, this); });
    connect(m_form.btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(m_form.sair1, &QAction::triggered, this, [this] { btnCloseClick(); });
    m_form.edtNumero->installEventFilter(this);
    // F10 opens the first menu, as in GNOME's and KDE's programs; it is the
    // window's key, no action's shortcut.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
}

void TDlgCollatz::connectEnableRules()
{
    connect(m_form.edtNumero, &QLineEdit::textChanged, this, [this] { ActionCalcularUpdate(); });
    ResultTableModel *results = m_dm->FDtblNumero();
    connect(results, &QAbstractItemModel::modelReset, this, [this] { ActionPrintGraphUpdate(); });
    connect(results, &QAbstractItemModel::rowsRemoved, this, [this] { ActionPrintGraphUpdate(); });
    connect(results, &ResultTableModel::openChanged, this, [this] { ActionPrintGraphUpdate(); });
    connect(m_dispatcher, &TsiLangDispatcher::activeLanguageChanged, this, [this] { languageActionsUpdate(); });
    ActionCalcularUpdate();
    ActionPrintGraphUpdate();
    languageActionsUpdate();
}

QStringList TDlgCollatz::MessageList() const
{
    return LMDStrList->Items();
}

void TDlgCollatz::FormCreate()
{
    ReportFailures([this] {
        if (m_hooks.loadSettings)
            m_hooks.loadSettings(this);
        m_updateCheck->checkAtStart();
        m_dm->OpenResults().orThrow();
    });
}

void TDlgCollatz::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TDlgCollatz::FormClose()
{
    if (m_closeStepsDone)
        return;
    m_closeStepsDone = true;
    m_form.JvDBGrid->hide();
    m_dm->ClearResults();
    m_dm->Disconnect();
    m_dm->FDtblNumero()->close();
    // A failing save is shown and the close goes on: the database is already
    // disconnected, so the window must not stay open.
    ReportFailures([this] {
        if (m_hooks.saveSettings)
            m_hooks.saveSettings(this);
    });
}

void TDlgCollatz::FormDestroy()
{
    ReportFailures([this] {
        if (m_hooks.protectFiles)
            m_hooks.protectFiles();
    });
}

void TDlgCollatz::ActionCalcularUpdate()
{
    m_form.ActionCalcular->setEnabled(Collatz::IsCalculableEntry(m_form.edtNumero->text()));
}

void TDlgCollatz::ActionCalcularExecute()
{
    ActionCalcularUpdate();
    if (!m_form.ActionCalcular->isEnabled())
        return;
    const QString entry = m_form.edtNumero->text();
    ReportFailures(
        [&] {
            const CalculationOutcome outcome = m_dm->RunCalculation(entry).orThrow();
            m_form.JvDBGrid->setVerticalScrollBarPolicy(outcome.steps > 10 ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAlwaysOff);
            // The totals and the title described the rows just replaced: a log
            // that cannot be appended must not leave them saying it was updated.
            m_form.lblTotal->setCaption(QString());
            m_form.DBChart->setTitle(QString());
            AppendLogEntry(m_dm->logFilePath(), outcome.startTime, entry, outcome.steps, MessageList()).orThrow();
            m_form.lblTotal->setCaption(TotalsText(outcome.steps, MessageList()));
            m_form.DBChart->setTitle(MessageText(MessageList(), MessageItem::GraphForNumber) + u' ' + entry);
            // The keyboard stays on Calculate: screen readers are told the totals.
            Announce(m_form.lblTotal);
        },
        this);
}

void TDlgCollatz::ActionPrintGraphUpdate()
{
    const ResultTableModel *results = m_dm->FDtblNumero();
    m_form.ActionPrintGraph->setEnabled(results->isOpen() && results->rowCount() > 0);
}

void TDlgCollatz::ActionPrintGraphExecute()
{
    ReportFailures(
        [this]() -> Result<> {
            const auto printing = ProgramModuleInterface<ChartPrintModule>(QStringLiteral("quillora-print"));
            if (!printing)
                return Failure(
                    Message("The chart cannot be printed: the program's printing module cannot be loaded (%1).")
                        .arg(printing.error()));
            return (*printing)->printOnDefaultPrinter(
                m_form.DBChart->size(),
                [this](QPainter *painter, const QRectF &target) { m_form.DBChart->render(painter, target); });
        },
        this);
}

void TDlgCollatz::languageActionsUpdate()
{
    const LanguageNumber active = m_dispatcher->ActiveLanguage();
    for (int n = 0; n < m_form.languageActions.size(); ++n)
        m_form.languageActions[n]->setEnabled(LanguageMenuOrder[n] != active);
}

bool TDlgCollatz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.edtNumero && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (EntryKeys::ProducesCharacter(key))
            edtNumeroKeyPress();
        if (EntryKeys::IsRefused(key))
            return true;
    }
    if (watched == m_form.edtNumero && event->type() == QEvent::MouseButtonRelease)
        edtNumeroClick();
    return QMainWindow::eventFilter(watched, event);
}

void TDlgCollatz::edtNumeroKeyPress()
{
    m_dm->ClearResults();
    m_form.lblTotal->setCaption(QString());
    m_form.DBChart->setTitle(QString());
}

void TDlgCollatz::edtNumeroClick()
{
    m_form.edtNumero->setFocus();
    m_form.edtNumero->selectAll();
}

void TDlgCollatz::btnCloseClick()
{
    close();
}
