#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString &text, QWidget *parent)
{
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}
