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

namespace {

// The window colours the style is drawn for, in every role and state: the
// desktop's palette never shows through, light or dark, high contrast or
// not. (Fusion's own standard palette turns dark with a dark desktop.)
QPalette designedPalette()
{
    const QColor face(0xf0, 0xf0, 0xf0);
    const QColor grey(0x6d, 0x6d, 0x6d);
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const auto set = [&](QPalette::ColorRole role, const QColor &colour) { palette.setColor(group, role, colour); };
        set(QPalette::Window, face);
        set(QPalette::WindowText, disabled ? grey : Qt::black);
        set(QPalette::Base, disabled ? face : Qt::white);
        set(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
        set(QPalette::Text, disabled ? grey : Qt::black);
        set(QPalette::PlaceholderText, grey);
        set(QPalette::Button, face);
        set(QPalette::ButtonText, disabled ? grey : Qt::black);
        set(QPalette::BrightText, Qt::white);
        set(QPalette::Light, Qt::white);
        set(QPalette::Midlight, QColor(0xe3, 0xe3, 0xe3));
        set(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
        set(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
        set(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
        set(QPalette::Highlight, disabled ? QColor(0xcc, 0xcc, 0xcc) : QColor(0x00, 0x78, 0xd7));
        set(QPalette::HighlightedText, disabled ? grey : Qt::white);
        set(QPalette::Link, Qt::blue);
        set(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
        set(QPalette::ToolTipBase, Qt::white);
        set(QPalette::ToolTipText, Qt::black);
    }
    return palette;
}

} // namespace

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
    QApplication::setPalette(designedPalette());
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

void LoadDesignFonts()
{
    // Debian's fonts-wine package installs them outside fontconfig's folders.
    // Its Tahoma Bold draws strokes no wider than the regular face, so bold
    // Tahoma is made from the regular face, emboldened, as for any font
    // without a bold face.
    const QDir folder(QStringLiteral("/usr/share/wine/fonts"));
    for (const char *file : {"tahoma.ttf", "ms_sans_serif.ttf"})
        if (folder.exists(QLatin1String(file)))
            QFontDatabase::addApplicationFont(folder.filePath(QLatin1String(file)));
    // Without them, a face of about their widths stands in: fontconfig's
    // choice, DejaVu Sans, is some 15 % wider and would break the totals
    // onto a third line.
    for (const char *family : {"Tahoma", "MS Sans Serif"})
        QFont::insertSubstitution(QLatin1String(family), QStringLiteral("DejaVu Sans Condensed"));
    // A style sheet stops a window's font from reaching its controls, so the
    // window font is every widget's default instead; controls designed with
    // another font set their own.
    QApplication::setFont(DesignFont(QStringLiteral("Tahoma"), 11));
}
