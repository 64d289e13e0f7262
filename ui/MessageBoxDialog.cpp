// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "MessageBoxDialog.h"

#include "DisplayText.h"

#include "Placement.h"
#include "WaveList.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Information has no case of its own: it shares the default with a value outside the enum.
QStyle::StandardPixmap iconOf(MessageBoxDialog::Kind kind)
{
    switch (kind) {
    case MessageBoxDialog::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageBoxDialog::Error: return QStyle::SP_MessageBoxCritical;
    case MessageBoxDialog::Confirmation: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

// The hints start as a copy of the titles, so m_titles has to stay declared before m_hints in the
// class. Until setHints is called, a button's tooltip repeats its title.
MessageBoxDialog::MessageBoxDialog(WaveList *sounds, QObject *parent)
    : QObject(parent)
    , m_sounds(sounds)
    , m_titles{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Ok")}
    , m_hints(m_titles)
{
    setObjectName(QStringLiteral("LMDMBoxDlg"));
}

// The buttons, kind and sound set earlier stay in force from one call to the next, so a caller
// that needs particular ones sets them before each call.
int MessageBoxDialog::Execute(const QString &title, const QString &text, QWidget *parent)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("LMDMBoxDlgWindow"));
    box.setWindowTitle(title);
    // CustomizeWindowHint turns off the default title bar hints, leaving the title and the close
    // button named here.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setFont(DesignFont(QStringLiteral("Tahoma"), 11));
    box.setFixedSize(300, 120);

    auto *icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(box.style()->standardIcon(iconOf(m_kind)).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto *message = new QLabel(WithLineBreaks(text), &box);
    message->setObjectName(QStringLiteral("message"));
    message->setFont(DesignFont(QStringLiteral("Tahoma"), 12));
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(message, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Written by the button handlers alone, so Escape and the title bar's close button leave it 0.
    int pressed = 0;
    // The position in this array is also the index into m_titles and m_hints, whichever buttons
    // are shown: with m_buttons = 5 (Yes and Ok) n = 1 is skipped and Ok still takes title 2.
    const Button order[] = {Yes, No, Ok};
    for (int n = 0; n < 3; ++n) {
        if (!(m_buttons & order[n]))
            continue;
        // value() gives an empty text when a translated list has fewer than three entries, where
        // operator[] would read past its end.
        auto *button = new QPushButton(m_titles.value(n), &box);
        button->setToolTip(m_hints.value(n));
        button->setFont(DesignFont(QStringLiteral("Tahoma"), 11));
        button->setFixedWidth(75);
        const Button which = order[n];
        // box and pressed are captured by reference, which holds because exec() below returns
        // before either goes out of scope.
        connect(button, &QPushButton::clicked, &box, [&box, &pressed, which] {
            pressed = which;
            box.accept();
        });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);

    CentreOnDesktop(&box);
    // The sound is started before exec(), which does not return until the box is closed.
    if (m_sounds)
        m_sounds->play(m_sound);
    box.exec();
    return pressed;
}
