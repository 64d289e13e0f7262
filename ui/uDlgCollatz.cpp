#include "uDlgCollatz.h"

#include "Collatz.h"
#include "CalculationLog.h"
#include "ErrorReport.h"
#include "ResultView.h"
#include "TextList.h"
#include "uDM.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The message list as designed, in Portuguese.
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

// Keys that give the entry field a character, as opposed to moving the caret
// or deleting forwards.
bool producesCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (event->modifiers() & Qt::ControlModifier)
        return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    return !event->text().isEmpty() && event->text().front().isPrint();
}

} // namespace

TDlgCollatz::TDlgCollatz(TDM *dm, MainWindowHooks hooks, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("DlgCollatz"));
    setWindowTitle(QStringLiteral("Quillora"));
    LMDStrList = new TextList(QStringLiteral("LMDStrList"), DesignedMessages, this);
    buildControls();
    FormCreate();
}

TDlgCollatz::~TDlgCollatz()
{
    FormDestroy();
}

void TDlgCollatz::buildControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    edtNumero = new QLineEdit(central);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(9);
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->installEventFilter(this);

    ActionCalcular = new QAction(QStringLiteral("<--- Calcular"), this);
    ActionCalcular->setObjectName(QStringLiteral("ActionCalcular"));
    connect(ActionCalcular, &QAction::triggered, this, [this] { ActionCalcularExecute(); });
    connect(edtNumero, &QLineEdit::textChanged, this, [this] { ActionCalcularUpdate(); });

    btnCalc = new QPushButton(ActionCalcular->text(), central);
    btnCalc->setObjectName(QStringLiteral("btnCalc"));
    connect(btnCalc, &QPushButton::clicked, ActionCalcular, &QAction::trigger);
    connect(ActionCalcular, &QAction::changed, btnCalc, [this] {
        btnCalc->setText(ActionCalcular->text());
        btnCalc->setEnabled(ActionCalcular->isEnabled());
    });

    JvDBGrid = new QTableView(central);
    JvDBGrid->setObjectName(QStringLiteral("JvDBGrid"));
    JvDBGrid->setModel(m_dm->FDtblNumero());
    JvDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JvDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);

    lblTotal = new QLabel(central);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    btnClose = new QPushButton(QStringLiteral("Sair"), central);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    for (QWidget *w : {static_cast<QWidget *>(edtNumero), static_cast<QWidget *>(btnCalc),
                       static_cast<QWidget *>(JvDBGrid), static_cast<QWidget *>(lblTotal),
                       static_cast<QWidget *>(btnClose)})
        layout->addWidget(w);
    setCentralWidget(central);
    ActionCalcularUpdate();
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
        if (m_hooks.checkForUpdates)
            m_hooks.checkForUpdates(this);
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
    // A failing save is shown, and the close goes on: the database is
    // already disconnected, so the window must not stay open.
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
    ReportFailures([&] {
        const CalculationOutcome outcome = m_dm->RunCalculation(entry);
        JvDBGrid->setVerticalScrollBarPolicy(outcome.steps > 10 ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
        AppendLogEntry(m_dm->logFilePath(), outcome.startTime, entry, outcome.steps, MessageList());
        lblTotal->setText(TotalsText(outcome.steps, MessageList()));
        setChartTitle(MessageList().value(6) + u' ' + entry);
    }, this);
}

void TDlgCollatz::setChartTitle(const QString &title)
{
    m_chartTitle = title;
    emit chartTitleChanged(title);
}

bool TDlgCollatz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNumero && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (producesCharacter(key)) {
            edtNumeroKeyPress();
            const QString text = key->text();
            const bool refused = !(key->modifiers() & Qt::ControlModifier) && !text.isEmpty()
                && text.front().isPrint() && !(text.front() >= u'0' && text.front() <= u'9');
            return refused;
        }
    }
    if (watched == edtNumero && event->type() == QEvent::MouseButtonRelease)
        edtNumeroClick();
    return QMainWindow::eventFilter(watched, event);
}

void TDlgCollatz::edtNumeroKeyPress()
{
    m_dm->ClearResults();
    lblTotal->clear();
    setChartTitle(QString());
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
