#include "VisualStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStyleFactory>

bool ApplyVisualStyle(const QString &name)
{
    QFile sheet(QStringLiteral(":/style/%1.qss").arg(name));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

void LoadDesignFonts()
{
    // Debian's fonts-wine package installs them outside fontconfig's folders.
    const QDir folder(QStringLiteral("/usr/share/wine/fonts"));
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"})
        if (folder.exists(QLatin1String(file)))
            QFontDatabase::addApplicationFont(folder.filePath(QLatin1String(file)));
}
