// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// libFuzzer target: any bytes must load and lay out without a crash, a
// sanitizer report or a hang. Built and run by scripts/fuzz.sh.
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    LoadRtf(document, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    document.setTextWidth(400);
    document.documentLayout()->documentSize();
    return 0;
}
