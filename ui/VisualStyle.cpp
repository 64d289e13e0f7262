// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "VisualStyle.h"

#include "DisplayText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

bool ApplyVisualStyle(const QString &name)
{
    QFile sheet(QStringLiteral(":/style/%1.qss").arg(name));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    // The sheet paints windows, buttons and menus in light colours and leaves
    // the texts to the palette: under a dark desktop palette they would be
    // light on light. The palette the style was made for goes with it.
    QApplication::setPalette(style->standardPalette());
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
    // A style sheet stops a window's font from reaching its controls, so the
    // window font is every widget's default instead; controls designed with
    // another font set their own.
    QApplication::setFont(DesignFont(QStringLiteral("Tahoma"), 11));
}
