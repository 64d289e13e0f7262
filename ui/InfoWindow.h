// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QDialog>

class QColor;
class QPoint;
class QRect;
class CaptionButton;
class QTextEdit;
enum class LanguageNumber;

// What the explanation and About windows share: a fixed size without
// minimise or maximise buttons, and a read-only
// rich-text box that shows one of the program's documents.
namespace InfoWindow {

void SetUpFixedDialog(QDialog *dialog, const QSize &clientSize);

// A read-only box without scroll bars or frame, skipped by Tab, on the
// given background; it has the keyboard focus when the window opens.
QTextEdit *MakeDocumentBox(const char *name, const QRect &geometry, const QColor &background, QWidget *parent);

// The window's default button "OK", which closes it with the result OK.
CaptionButton *MakeOkButton(QDialog *dialog, const QPoint &position);

// Loads the document resource ":/docs/<prefix>_<language code>" as rich text
// (or as plain text when it is not RTF).
void LoadDocument(QTextEdit *box, const QString &prefix, LanguageNumber language);

} // namespace InfoWindow
