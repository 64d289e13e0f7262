// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ErrorReport.h"

#include "DisplayText.h"
#include "LogCategories.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showBox(const QString &shown, const QString &logged, QWidget *parent)
{
    qCWarning(lcReport).noquote() << logged;
    QMessageBox::critical(parent, QApplication::applicationName(), WithLineBreaks(shown));
}

} // namespace

void ShowErrorBox(const Message &message, QWidget *parent)
{
    showBox(message.text(), message.english(), parent);
}

void ShowErrorBox(const QString &text, QWidget *parent)
{
    showBox(text, text, parent);
}

void ShowErrorBox(const std::exception &failure, QWidget *parent)
{
    if (const auto *failed = dynamic_cast<const MessageFailure *>(&failure))
        ShowErrorBox(failed->message(), parent);
    else
        ShowErrorBox(QString::fromStdString(failure.what()), parent);
}
