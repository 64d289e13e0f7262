// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "MainWindowForm.h"

#include "AccessLetters.h"
#include "AccessibleRoles.h"
#include "CaptionButton.h"
#include "CaptionLabel.h"
#include "CaptionedMenu.h"
#include "DBNavigator.h"
#include "DisplayText.h"
#include "EdgeDockLayout.h"
#include "FocusMark.h"
#include "Languages.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "TAction.h"

#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <optional>
#include <variant>

namespace {

using Form = MainWindowForm;

// How a control lies in its parent: at its rectangle, or against an edge,
// keeping the rectangle's extent across that edge, or filling what is left
// (the designer's Align).
enum class Align { None, Top, Bottom, Left, Client };

struct DesignedProperties
{
    Align align = Align::None;
    QStringView caption = {};
    const char *action = nullptr;       // a button shows this action's caption and state, and triggers it
    const char *source = nullptr;       // the grid whose rows a navigator moves through or a chart draws
    const char *focusControl = nullptr; // the control a label names to screen readers
    const char *namedBy = nullptr;      // the label whose caption names a control to screen readers
    QStringView hint = {};
    int fontSize = 0; // Tahoma at this size; 0: the parent's font
    int maxLength = 0;
    Qt::Alignment alignment = {};
    bool wordWrap = false;
    std::optional<QRgb> colour = {};
    const char *roomUpTo = nullptr; // a longer translation may widen the label up to this control
    bool focusMark = false;         // shows a mark while it has the keyboard focus
    bool bringToFront = false;      // drawn above the controls made after it
    bool notification = false;      // screen readers speak it when it is announced, wherever the focus is
};

// Where the form holds a control; the field's type is the control's class.
using Field = std::variant<QWidget * Form::*, CaptionLabel * Form::*, ResultGrid * Form::*, DBNavigator * Form::*,
                           QLineEdit * Form::*, CaptionButton * Form::*, ResultChart * Form::*>;

struct DesignedControl
{
    Field field;
    const char *name;
    const char *parent; // nullptr: the window's client area
    QRect rect;         // in the parent; a label without a size takes its text's
    DesignedProperties properties;
};

// The designed controls in the designer's order, each after its parent: the
// order of creation, painting and the accessibility tree.
// clang-format off
const DesignedControl Controls[] = {
//   field                 name             parent      rectangle            designed properties
    {&Form::pnlTop,        "pnlTop",        nullptr,    {0, 0, 667, 268},    {.align = Align::Top, .bringToFront = true}},
    {&Form::pnlLeft,       "pnlLeft",       "pnlTop",   {0, 0, 432, 268},    {.align = Align::Left}},
    {&Form::pnlRight,      "pnlRight",      "pnlTop",   {432, 0, 235, 268},  {.align = Align::Client}},
    {&Form::lblResults,    "lblResults",    "pnlLeft",  {6, 5, 0, 0},        {.caption = u"Resultado dos cálculos:"}},
    {&Form::JvDBGrid,      "JvDBGrid",      "pnlLeft",  {6, 23, 417, 203},   {.namedBy = "lblResults", .focusMark = true}},
    {&Form::dbNavigator,   "DBNavigator",   "pnlLeft",  {335, 233, 88, 25},  {.source = "JvDBGrid"}},
    {&Form::lblTotal,      "lblTotal",      "pnlLeft",  {6, 237, 270, 27},   {.fontSize = 11, .alignment = Qt::AlignLeft | Qt::AlignTop,
                                                                              .wordWrap = true, .colour = qRgb(128, 0, 0),
                                                                              .roomUpTo = "DBNavigator", .notification = true}},
    {&Form::lblNumber,     "lblNumber",     "pnlRight", {14, 5, 0, 0},       {.caption = u"Digite um número:", .focusControl = "edtNumero"}},
    {&Form::edtNumero,     "edtNumero",     "pnlRight", {14, 23, 105, 22},   {.hint = u"máximo 9 dígitos", .fontSize = 12, .maxLength = 9,
                                                                              .alignment = Qt::AlignRight | Qt::AlignVCenter}},
    {&Form::btnCalc,       "btnCalc",       "pnlRight", {14, 57, 105, 25},   {.action = "ActionCalcular"}},
    {&Form::brnPrintGraph, "brnPrintGraph", "pnlRight", {14, 95, 105, 25},   {.action = "ActionPrintGraph"}},
    {&Form::btnClose,      "btnClose",      "pnlRight", {121, 233, 105, 25}, {.caption = u"Sair"}},
    {&Form::DBChart,       "DBChart",       nullptr,    {0, 258, 667, 389},  {.align = Align::Bottom, .source = "JvDBGrid", .focusMark = true}},
};
// clang-format on

// The order the Tab key follows.
const char *const TabOrder[] = {"DBChart", "JvDBGrid", "edtNumero", "btnCalc", "brnPrintGraph", "btnClose"};

// The table's rows as they are built: the controls made so far, by name.
struct Building
{
    QWidget *client;
    ResultTableModel *results;
    QObject *actions;
    QHash<QString, QWidget *> built;

    template <typename Control>
    Control *find(const char *name) const
    {
        return static_cast<Control *>(built.value(QLatin1String(name)));
    }
};

QFont Tahoma(int size)
{
    return DesignFont(QStringLiteral("Tahoma"), size);
}

// A button shows its action's caption and follows its enabled state.
void Carry(CaptionButton *button, TAction *action)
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

QWidget *Make(std::type_identity<QWidget>, const DesignedControl &, QWidget *parent, const Building &)
{
    return new QWidget(parent);
}

CaptionLabel *Make(std::type_identity<CaptionLabel>, const DesignedControl &row, QWidget *parent,
                   const Building &building)
{
    const DesignedProperties &p = row.properties;
    auto *label = new CaptionLabel(p.caption.toString(), parent);
    label->adjustSize();
    label->move(row.rect.topLeft());
    if (p.wordWrap)
        label->setWordWrap(true);
    if (p.alignment)
        label->setAlignment(p.alignment);
    if (p.fontSize)
        label->setFont(Tahoma(p.fontSize));
    // A translation too long for the designed size may take the room up to
    // the next control.
    if (p.roomUpTo)
        label->setDesignedSize(row.rect.size(), building.find<QWidget>(p.roomUpTo)->x() - 4 - row.rect.x());
    if (p.colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(*p.colour));
        label->setPalette(palette);
    }
    return label;
}

ResultGrid *Make(std::type_identity<ResultGrid>, const DesignedControl &row, QWidget *parent, const Building &building)
{
    auto *grid = new ResultGrid(building.results, parent);
    grid->setGeometry(row.rect);
    return grid;
}

DBNavigator *Make(std::type_identity<DBNavigator>, const DesignedControl &row, QWidget *parent,
                  const Building &building)
{
    auto *navigator = new DBNavigator(building.find<ResultGrid>(row.properties.source), parent);
    navigator->setGeometry(row.rect);
    return navigator;
}

QLineEdit *Make(std::type_identity<QLineEdit>, const DesignedControl &row, QWidget *parent, const Building &)
{
    const DesignedProperties &p = row.properties;
    auto *edit = new QLineEdit(parent);
    edit->setGeometry(row.rect);
    edit->setAlignment(p.alignment);
    edit->setMaxLength(p.maxLength);
    edit->setFont(Tahoma(p.fontSize));
    edit->setToolTip(p.hint.toString());
    return edit;
}

CaptionButton *Make(std::type_identity<CaptionButton>, const DesignedControl &row, QWidget *parent,
                    const Building &building)
{
    const DesignedProperties &p = row.properties;
    TAction *action = p.action ? building.actions->findChild<TAction *>(QLatin1String(p.action)) : nullptr;
    auto *button = new CaptionButton(action ? action->Caption() : p.caption.toString(), row.rect, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    if (action)
        Carry(button, action);
    return button;
}

ResultChart *Make(std::type_identity<ResultChart>, const DesignedControl &row, QWidget *parent,
                  const Building &building)
{
    return new ResultChart(building.find<ResultGrid>(row.properties.source)->model(), parent);
}

EdgeDockLayout::Edge EdgeOf(Align align)
{
    switch (align) {
    case Align::Top: return EdgeDockLayout::Top;
    case Align::Bottom: return EdgeDockLayout::Bottom;
    case Align::Left: return EdgeDockLayout::Left;
    default: return EdgeDockLayout::Fill;
    }
}

// Makes one row's control in its parent, where the designer put it, and
// keeps it in the form's field.
template <typename Control>
void Build(Control *Form::*field, const DesignedControl &row, Form &form, Building &building)
{
    QWidget *parent = row.parent ? building.find<QWidget>(row.parent) : building.client;
    const Align align = row.properties.align;
    auto *layout = static_cast<EdgeDockLayout *>(parent->layout());
    if (align != Align::None && !layout)
        layout = new EdgeDockLayout(parent);
    Control *control = Make(std::type_identity<Control>(), row, parent, building);
    control->setObjectName(QLatin1String(row.name));
    if (align != Align::None)
        layout->addDocked(control, EdgeOf(align), align == Align::Left ? row.rect.width() : row.rect.height());
    if (row.properties.focusMark)
        new FocusMark(control);
    if (row.properties.notification)
        SetAccessibleRole(control, QAccessible::Notification);
    building.built.insert(QLatin1String(row.name), control);
    form.*field = control;
}

void BuildControls(Form &form, Building &building)
{
    for (const DesignedControl &row : Controls)
        std::visit([&](auto field) { Build(field, row, form, building); }, row.field);
    for (const DesignedControl &row : Controls) {
        const DesignedProperties &p = row.properties;
        QWidget *control = building.find<QWidget>(row.name);
        if (p.focusControl)
            static_cast<QLabel *>(control)->setBuddy(building.find<QWidget>(p.focusControl));
        if (p.namedBy) {
            auto *label = building.find<CaptionLabel>(p.namedBy);
            control->setAccessibleName(label->Caption());
            QObject::connect(label, &CaptionLabel::captionChanged, control, &QWidget::setAccessibleName);
        }
        if (p.bringToFront)
            control->raise();
    }
    for (int n = 1; n < int(std::size(TabOrder)); ++n)
        QWidget::setTabOrder(building.find<QWidget>(TabOrder[n - 1]), building.find<QWidget>(TabOrder[n]));
}

void BuildActions(QMainWindow *window, Form &form)
{
    form.ActionManager = new QObject(window);
    form.ActionManager->setObjectName(QStringLiteral("ActionManager"));
    auto action = [&](const char *name, const QString &caption) {
        return new TAction(QLatin1String(name), caption, form.ActionManager);
    };
    form.ActionCalcular = action("ActionCalcular", QStringLiteral("<--- Calcular"));
    form.ActionPrintGraph = action("ActionPrintGraph", QStringLiteral("Imprimir gráfico"));
    form.ActionUdpates = action("ActionUdpates", QStringLiteral("Actualizações"));
    form.ActionWhatIs = action("ActionWhatIs", QStringLiteral("Conjectura de Collatz - o que é ..."));
    form.ActionAbout = action("ActionAbout", QStringLiteral("Acerca ..."));
    for (const LanguageNumber language : LanguageMenuOrder) {
        const InterfaceLanguage &entry = LanguageOf(language);
        form.languageActions << new TAction(entry.action, entry.menuCaption.toString(), form.ActionManager);
    }
}

QAction *Divider(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void BuildMenu(QMainWindow *window, Form &form)
{
    QMenuBar *bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    form.ficheiro1 = new CaptionedMenu(QStringLiteral("ficheiro1"), QStringLiteral("Ficheiro"), bar);
    form.sair1 = new TAction(QStringLiteral("sair1"), QStringLiteral("Sair"), form.ficheiro1);
    form.ficheiro1->addAction(form.sair1);

    form.idioma1 = new CaptionedMenu(QStringLiteral("idioma1"), QStringLiteral("Idioma"), bar);
    // The dividers between the languages are N3 onwards, one for each
    // language after the first (N1 and N2 are the Help menu's).
    const QList<TAction *> languages = form.languageActions;
    for (int n = 0; n < languages.size(); ++n) {
        if (n > 0)
            Divider(form.idioma1, QStringLiteral("N%1").arg(n + 2));
        form.idioma1->addAction(languages[n]);
    }
    // The flags show only in this menu: their pictures are read when it first
    // opens, not at every start.
    QObject::connect(form.idioma1, &QMenu::aboutToShow, form.idioma1, [languages] {
        for (int n = 0; n < languages.size(); ++n)
            if (languages[n]->icon().isNull())
                languages[n]->setIcon(QIcon(LanguageOf(LanguageMenuOrder[n]).flag));
    });

    form.ajuda1 = new CaptionedMenu(QStringLiteral("ajuda1"), QStringLiteral("Ajuda"), bar);
    form.ajuda1->addAction(form.ActionWhatIs);
    Divider(form.ajuda1, QStringLiteral("N2"));
    form.ajuda1->addAction(form.ActionUdpates);
    Divider(form.ajuda1, QStringLiteral("N1"));
    form.ajuda1->addAction(form.ActionAbout);

    for (CaptionedMenu *menu : {form.ficheiro1, form.idioma1, form.ajuda1}) {
        bar->addMenu(menu);
        QObject::connect(menu, &CaptionedMenu::captionChanged, bar, [bar] { AssignAccessLetters(bar); });
        for (QAction *action : menu->actions())
            if (auto *captioned = qobject_cast<TAction *>(action))
                QObject::connect(captioned, &TAction::captionChanged, menu, [menu] { AssignAccessLetters(menu); });
        AssignAccessLetters(menu);
    }
    AssignAccessLetters(bar);
}

} // namespace

MainWindowForm BuildMainWindowForm(QMainWindow *window, ResultTableModel *results)
{
    window->setObjectName(QStringLiteral("DlgCollatz"));
    window->setWindowTitle(QStringLiteral("Quillora"));
    window->setFont(Tahoma(11));
    MainWindowForm form;
    BuildActions(window, form);
    auto *client = new QWidget(window);
    Building building{client, results, form.ActionManager, {}};
    BuildControls(form, building);
    window->setCentralWidget(client);
    BuildMenu(window, form);
    // The client area holds its docked controls whole.
    QRect area;
    for (const DesignedControl &row : Controls)
        if (!row.parent)
            area |= row.rect;
    window->resize(area.width(), area.height() + window->menuBar()->sizeHint().height());
    // Smaller, the chart would cover the grid and the captions.
    window->setMinimumSize(window->size());
    return form;
}
