// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InfoWindow.h"

#include "CaptionButton.h"
#include "DisplayText.h"
#include "FocusMark.h"

#include "DocumentLanguages.h"
#include "Languages.h"
#include "RtfReader.h"

#include <QFile>
#include <QTextEdit>

#include <algorithm>
#include <iterator>
#include <string_view>

// Every language has its two documents among the resources, and no document
// is there for a language the program does not have.
static_assert(
    [] {
        if (std::size(DocumentLanguages) != std::size(InterfaceLanguages))
            return false;
        for (const InterfaceLanguage &language : InterfaceLanguages) {
            const std::string_view code(language.documentCode.data(), std::size_t(language.documentCode.size()));
            if (std::find(std::begin(DocumentLanguages), std::end(DocumentLanguages), code)
                == std::end(DocumentLanguages))
                return false;
        }
        return true;
    }(),
    "resources/docs must hold INFO_<code>.rtf and WARNING_<code>.rtf for every language, and for no other");

namespace InfoWindow {

void SetUpFixedDialog(QDialog *dialog, const QSize &clientSize)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
    dialog->setFont(DesignFont(QStringLiteral("Tahoma"), 11));
}

QTextEdit *MakeDocumentBox(const char *name, const QRect &geometry, const QColor &background, QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    box->setPalette(palette);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    // Tab passes over the box, but the window opens with the keyboard in it,
    // on a caret that the arrows move line by line: a screen reader reads the
    // document from its start and then line by line. Enter still presses the
    // default button, which the read-only box leaves alone.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFocus();
    new FocusMark(box);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Screen readers name the box by its window's title.
    QWidget *window = parent->window();
    box->setAccessibleName(window->windowTitle());
    QObject::connect(window, &QWidget::windowTitleChanged, box, &QWidget::setAccessibleName);
    return box;
}

CaptionButton *MakeOkButton(QDialog *dialog, const QPoint &position)
{
    auto *button = new CaptionButton(QStringLiteral("OK"), QRect(position, QSize(75, 25)), dialog);
    button->setObjectName(QStringLiteral("OKButton"));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

void LoadDocument(QTextEdit *box, const QString &prefix, LanguageNumber language)
{
    QFile resource(QStringLiteral(":/docs/%1_%2").arg(prefix, LanguageOf(language).documentCode));
    if (!resource.open(QIODevice::ReadOnly))
        return;
    box->setAcceptRichText(true);
    LoadRtf(*box->document(), resource.readAll());
    // The window opens with the caret on the first line; a screen reader
    // reads the whole document as the window's description when it opens.
    box->moveCursor(QTextCursor::Start);
    box->window()->setAccessibleDescription(box->toPlainText());
}

} // namespace InfoWindow
