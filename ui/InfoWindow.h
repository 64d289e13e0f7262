#pragma once

#include <QDialog>

class QTextEdit;

// What the explanation and About windows share: a fixed size without
// minimise or maximise buttons, and a read-only
// rich-text box that shows one of the program's documents.
namespace InfoWindow {

void SetUpFixedDialog(QDialog *dialog, const QSize &clientSize);

// A read-only box without scroll bars or frame, skipped by Tab.
QTextEdit *MakeDocumentBox(const char *name, QWidget *parent);

// Loads the document resource ":/docs/<prefix>_<language code>" as rich text
// (or as plain text when it is not RTF).
void LoadDocument(QTextEdit *box, const QString &prefix, int language);

// "PT", "DE", "EN", "ES", "FR", "IT" for languages 1 to 6.
QString DocumentCode(int language);

} // namespace InfoWindow
