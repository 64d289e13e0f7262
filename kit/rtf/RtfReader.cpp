// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfReader.h"

#include "RtfCodePage.h"
#include "RtfLineHeights.h"
#include "RtfParser.h"

#include <QTextDocument>

// Parses input with an RTF signature, then adjusts line heights, which needs the finished text and
// its fonts; anything else becomes plain text.
void LoadRtf(QTextDocument &document, const QByteArray &rtf)
{
    if (rtf.startsWith("{\\rtf")) {
        RtfParser(document, rtf).run();
        KeepDesignedLineHeights(document);
        return;
    }
    RtfCodePage codePages;
    document.setPlainText(codePages.decode(rtf, RtfCodePage::Windows1252));
}
