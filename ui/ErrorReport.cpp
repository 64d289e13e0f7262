#include "ErrorReport.h"

#include "LogCategories.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString &text, QWidget *parent)
{
    qCWarning(lcReport).noquote() << text;
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}
