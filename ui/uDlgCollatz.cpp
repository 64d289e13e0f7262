// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "uDlgCollatz.h"

#include "AccessLetters.h"
#include "CalculationLog.h"
#include "CaptionButton.h"
#include "CaptionLabel.h"
#include "CaptionedMenu.h"
#include "ChartPrintModule.h"
#include "Collatz.h"
#include "DBNavigator.h"
#include "DisplayText.h"
#include "EdgeDockLayout.h"
#include "EntryKeys.h"
#include "ErrorReport.h"
#include "FocusMark.h"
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

namespace {

// In the order of MessageItem.
const QStringList DesignedMessages = {
    QStringLiteral("Em"),
    QStringLiteral("às"),
    QStringLiteral("Número digitado:"),
    QStringLiteral("Total de cálculos:"),
    QStringLiteral("Número de cálculos efectuados:"),
    QStringLiteral("Foi actualizado o ficheiro ''collatz.txt'' no computador."),
    QStringLiteral("Gráfico para o número"),
    QStringLiteral("Informação"),
    QStringLiteral("Está disponível uma nova versão."),
    QStringLiteral("Actualizar agora?"),
    QStringLiteral("Actualização do programa"),
    QStringLiteral("Não existe nova versão."),
    QStringLiteral("O programa está actualizado."),
};

template <typename Widget>
Widget *place(Widget *widget, const char *name, int x, int y, int width = -1, int height = -1)
{
    widget->setObjectName(QLatin1String(name));
    if (width < 0) {
        widget->adjustSize();
        widget->move(x, y);
    } else {
        widget->setGeometry(x, y, width, height);
    }
    return widget;
}

CaptionButton *button(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *result = new CaptionButton(caption, QRect(x, y, 105, 25), parent);
    result->setObjectName(QLatin1String(name));
    result->setCursor(Qt::PointingHandCursor);
    result->setAutoDefault(false);
    return result;
}

// A button shows its action's caption and follows its enabled state.
void carry(CaptionButton *button, TAction *action)
{
    auto follow = [button, action] {
        button->setCaption(action->Caption());
        button->setEnabled(action->isEnabled());
    };
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(action, &TAction::captionChanged, button, follow);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    follow();
}

QAction *divider(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

TDlgCollatz::TDlgCollatz(TDM *dm, TsiLangDispatcher *dispatcher, MainWindowHooks hooks, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_dispatcher(dispatcher)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("DlgCollatz"));
    setWindowTitle(QStringLiteral("Quillora"));
    QIcon icon;
    for (const int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/window-icon/%1x%1/apps/quillora.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    // Every other window of the program (the update wizard and its small
    // windows, the notices) carries the same icon.
    QApplication::setWindowIcon(icon);
    setFont(DesignFont(QStringLiteral("Tahoma"), 11));
    LMDStrList = new TextList(QStringLiteral("LMDStrList"), DesignedMessages, this);
    buildActions();
    buildPanels();
    buildMenu();
    setTabOrder();
    connectEnableRules();
    resize(667, 647 + menuBar()->sizeHint().height());
    // Smaller, the chart would cover the grid and the captions.
    setMinimumSize(size());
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

void TDlgCollatz::buildActions()
{
    ActionManager = new QObject(this);
    ActionManager->setObjectName(QStringLiteral("ActionManager"));
    ActionCalcular = new TAction(QStringLiteral("ActionCalcular"), QStringLiteral("<--- Calcular"), ActionManager);
    ActionPrintGraph = new TAction(QStringLiteral("ActionPrintGraph"), QStringLiteral("Imprimir gráfico"),
                                   ActionManager);
    ActionUdpates = new TAction(QStringLiteral("ActionUdpates"), QStringLiteral("Actualizações"), ActionManager);
    ActionWhatIs = new TAction(QStringLiteral("ActionWhatIs"), QStringLiteral("Conjectura de Collatz - o que é ..."),
                               ActionManager);
    ActionAbout = new TAction(QStringLiteral("ActionAbout"), QStringLiteral("Acerca ..."), ActionManager);
    for (const LanguageNumber language : LanguageMenuOrder) {
        const InterfaceLanguage &entry = LanguageOf(language);
        auto *action = new TAction(entry.action, entry.menuCaption.toString(), ActionManager);
        connect(action, &QAction::triggered, this, [this, language] {
            m_dispatcher->setActiveLanguage(language);
            // The new texts are on screen when the action returns.
            update();
            QCoreApplication::processEvents();
        });
        languageActions << action;
    }
    connect(ActionCalcular, &QAction::triggered, this, [this] { ActionCalcularExecute(); });
    connect(ActionPrintGraph, &QAction::triggered, this, [this] { ActionPrintGraphExecute(); });
    connect(ActionUdpates, &QAction::triggered, this,
            [this] { m_updateCheck->checkFromMenu(LMDMBoxDlg, *LMDStrList); });
    connect(ActionWhatIs, &QAction::triggered, this, [this] { TdlgWhatIs::Open(m_dispatcher, this); });
    connect(ActionAbout, &QAction::triggered, this, [this] { TdlgAbout::Open(m_dispatcher, this); });
}

void TDlgCollatz::buildPanels()
{
    auto *client = new QWidget(this);
    auto *clientLayout = new EdgeDockLayout(client);
    pnlTop = new QWidget(client);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *topLayout = new EdgeDockLayout(pnlTop);
    pnlLeft = new QWidget(pnlTop);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlRight = new QWidget(pnlTop);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    topLayout->addDocked(pnlLeft, EdgeDockLayout::Left, 432);
    topLayout->addDocked(pnlRight, EdgeDockLayout::Fill);
    buildLeftPanel();
    buildRightPanel();

    DBChart = new ResultChart(JvDBGrid->model(), client);
    new FocusMark(DBChart);
    clientLayout->addDocked(pnlTop, EdgeDockLayout::Top, 268);
    clientLayout->addDocked(DBChart, EdgeDockLayout::Bottom, 389);
    // The chart reaches 10 pixels up into the panel, where the second line of
    // the totals lies; the panel draws no background, so it can lie above.
    pnlTop->raise();
    setCentralWidget(client);
}

void TDlgCollatz::buildLeftPanel()
{
    lblResults = place(new CaptionLabel(QStringLiteral("Resultado dos cálculos:"), pnlLeft), "lblResults", 6, 5);
    JvDBGrid = place(new ResultGrid(m_dm->FDtblNumero(), pnlLeft), "JvDBGrid", 6, 23, 417, 203);
    new FocusMark(JvDBGrid);
    // Screen readers name the grid by the label above it.
    JvDBGrid->setAccessibleName(lblResults->Caption());
    connect(lblResults, &CaptionLabel::captionChanged, JvDBGrid, &QWidget::setAccessibleName);
    dbNavigator = place(new DBNavigator(JvDBGrid, pnlLeft), "DBNavigator", 335, 233, 88, 25);
    lblTotal = place(new CaptionLabel(QString(), pnlLeft), "lblTotal", 6, 237);
    lblTotal->setWordWrap(true);
    lblTotal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTotal->setFont(DesignFont(QStringLiteral("Tahoma"), 11));
    // Two lines; a translation too long for them may take the room up to
    // the navigator.
    lblTotal->setDesignedSize(QSize(270, 27), dbNavigator->x() - 4 - lblTotal->x());
    QPalette maroon = lblTotal->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblTotal->setPalette(maroon);
}

void TDlgCollatz::buildRightPanel()
{
    lblNumber = place(new CaptionLabel(QStringLiteral("Digite um número:"), pnlRight), "lblNumber", 14, 5);
    edtNumero = place(new QLineEdit(pnlRight), "edtNumero", 14, 23, 105, 22);
    edtNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtNumero->setMaxLength(9);
    edtNumero->setFont(DesignFont(QStringLiteral("Tahoma"), 12));
    edtNumero->setToolTip(QStringLiteral("máximo 9 dígitos"));
    edtNumero->installEventFilter(this);
    lblNumber->setBuddy(edtNumero); // names the field to screen readers
    btnCalc = button(pnlRight, "btnCalc", ActionCalcular->Caption(), 14, 57);
    carry(btnCalc, ActionCalcular);
    brnPrintGraph = button(pnlRight, "brnPrintGraph", ActionPrintGraph->Caption(), 14, 95);
    carry(brnPrintGraph, ActionPrintGraph);
    btnClose = button(pnlRight, "btnClose", QStringLiteral("Sair"), 121, 233);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

void TDlgCollatz::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    ficheiro1 = new CaptionedMenu(QStringLiteral("ficheiro1"), QStringLiteral("Ficheiro"), bar);
    sair1 = new TAction(QStringLiteral("sair1"), QStringLiteral("Sair"), ficheiro1);
    connect(sair1, &QAction::triggered, this, [this] { btnCloseClick(); });
    ficheiro1->addAction(sair1);

    idioma1 = new CaptionedMenu(QStringLiteral("idioma1"), QStringLiteral("Idioma"), bar);
    static const char *const dividers[] = {"N3", "N4", "N5", "N6", "N7"};
    for (int n = 0; n < languageActions.size(); ++n) {
        if (n > 0)
            divider(idioma1, dividers[n - 1]);
        idioma1->addAction(languageActions[n]);
    }

    // The flags show only in this menu: their pictures are read when it first
    // opens, not at every start.
    connect(idioma1, &QMenu::aboutToShow, this, [this] {
        for (int n = 0; n < languageActions.size(); ++n)
            if (languageActions[n]->icon().isNull())
                languageActions[n]->setIcon(QIcon(LanguageOf(LanguageMenuOrder[n]).flag));
    });

    ajuda1 = new CaptionedMenu(QStringLiteral("ajuda1"), QStringLiteral("Ajuda"), bar);
    ajuda1->addAction(ActionWhatIs);
    divider(ajuda1, "N2");
    ajuda1->addAction(ActionUdpates);
    divider(ajuda1, "N1");
    ajuda1->addAction(ActionAbout);

    for (CaptionedMenu *menu : {ficheiro1, idioma1, ajuda1}) {
        bar->addMenu(menu);
        connect(menu, &CaptionedMenu::captionChanged, bar, [bar] { AssignAccessLetters(bar); });
        for (QAction *action : menu->actions())
            if (auto *captioned = qobject_cast<TAction *>(action))
                connect(captioned, &TAction::captionChanged, menu, [menu] { AssignAccessLetters(menu); });
        AssignAccessLetters(menu);
    }
    AssignAccessLetters(bar);
}

void TDlgCollatz::setTabOrder()
{
    QWidget::setTabOrder(DBChart, JvDBGrid);
    QWidget::setTabOrder(JvDBGrid, edtNumero);
    QWidget::setTabOrder(edtNumero, btnCalc);
    QWidget::setTabOrder(btnCalc, brnPrintGraph);
    QWidget::setTabOrder(brnPrintGraph, btnClose);
}

void TDlgCollatz::connectEnableRules()
{
    connect(edtNumero, &QLineEdit::textChanged, this, [this] { ActionCalcularUpdate(); });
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
        m_dm->OpenResults();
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
    JvDBGrid->hide();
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
    ActionCalcular->setEnabled(Collatz::IsCalculableEntry(edtNumero->text()));
}

void TDlgCollatz::ActionCalcularExecute()
{
    ActionCalcularUpdate();
    if (!ActionCalcular->isEnabled())
        return;
    const QString entry = edtNumero->text();
    ReportFailures(
        [&] {
            const CalculationOutcome outcome = m_dm->RunCalculation(entry);
            JvDBGrid->setVerticalScrollBarPolicy(outcome.steps > 10 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            AppendLogEntry(m_dm->logFilePath(), outcome.startTime, entry, outcome.steps, MessageList());
            lblTotal->setCaption(TotalsText(outcome.steps, MessageList()));
            DBChart->setTitle(MessageText(MessageList(), MessageItem::GraphForNumber) + u' ' + entry);
        },
        this);
}

void TDlgCollatz::ActionPrintGraphUpdate()
{
    const ResultTableModel *results = m_dm->FDtblNumero();
    ActionPrintGraph->setEnabled(results->isOpen() && results->rowCount() > 0);
}

void TDlgCollatz::ActionPrintGraphExecute()
{
    ReportFailures(
        [this] {
            QString why;
            ChartPrintModule *printing = ProgramModuleInterface<ChartPrintModule>(QStringLiteral("quillora-print"),
                                                                                  &why);
            if (!printing)
                throw MessageFailure(
                    Message("The chart cannot be printed: the program's printing module could not be loaded (%1).")
                        .arg(why));
            try {
                printing->printOnDefaultPrinter(DBChart->size(), [this](QPainter *painter, const QRectF &target) {
                    DBChart->render(painter, target);
                });
            } catch (const std::exception &failure) {
                throw MessageFailure(Message(failure.what()));
            }
        },
        this);
}

void TDlgCollatz::languageActionsUpdate()
{
    const LanguageNumber active = m_dispatcher->ActiveLanguage();
    for (int n = 0; n < languageActions.size(); ++n)
        languageActions[n]->setEnabled(LanguageMenuOrder[n] != active);
}

bool TDlgCollatz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumero && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (EntryKeys::ProducesCharacter(key)) {
            edtNumeroKeyPress();
            return EntryKeys::IsRefused(key);
        }
    }
    if (watched == edtNumero && event->type() == QEvent::MouseButtonRelease)
        edtNumeroClick();
    return QMainWindow::eventFilter(watched, event);
}

void TDlgCollatz::edtNumeroKeyPress()
{
    m_dm->ClearResults();
    lblTotal->setCaption(QString());
    DBChart->setTitle(QString());
}

void TDlgCollatz::edtNumeroClick()
{
    edtNumero->setFocus();
    edtNumero->selectAll();
}

void TDlgCollatz::btnCloseClick()
{
    close();
}
