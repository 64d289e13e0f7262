// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Writes an RTF document as HTML, read the way the program's text boxes read
// it, so that the minimal program's About shows the same document.
//
// Usage: rtf-to-html INPUT.rtf OUTPUT.html   (QT_QPA_PLATFORM=offscreen)

#include "RtfReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QFile input(QString::fromLocal8Bit(argv[1]));
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return 1;
    QTextDocument document;
    LoadRtf(document, input.readAll());
    const QByteArray html = document.toHtml().toUtf8();
    return output.write(html) == html.size() && output.flush() ? 0 : 1;
}
