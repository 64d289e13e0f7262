// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Renders an SVG picture as square PNG files for an icon theme:
//   render-icon <picture.svg> <folder> <size>...
// writes <folder>/<size>x<size>/apps/<name>.png for each size, <name> being
// the picture's file name without ".svg".

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fputs("usage: render-icon PICTURE.svg FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer picture(args[0]);
    if (!picture.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", qUtf8Printable(args[0]));
        return 1;
    }
    const QString name = QFileInfo(args[0]).completeBaseName() + QStringLiteral(".png");
    for (const QString &text : args.mid(2)) {
        const int size = text.toInt();
        if (size <= 0) {
            std::fprintf(stderr, "render-icon: %s is not a size\n", qUtf8Printable(text));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            picture.render(&painter);
        }
        const QString folder = QDir(args[1]).filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString path = QDir(folder).filePath(name);
        if (!QDir().mkpath(folder) || !image.save(path)) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}
