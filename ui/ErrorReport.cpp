// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ErrorReport.h"

#include "LogCategories.h"

#include <QApplication>
#include <QMessageBox>

// Logs the text before opening the box, because the modal box holds the caller until it is closed.
void ShowErrorBox(const QString &text, QWidget *parent)
{
    qCWarning(lcReport).noquote() << text;
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}
