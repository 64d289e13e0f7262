// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "RtfCodePage.h"
#include "RtfDocumentBuilder.h"
#include "RtfLayoutBounds.h"
#include "RtfState.h"
#include "RtfTables.h"
#include "RtfTextRun.h"
#include "RtfTokenizer.h"

#include <vector>

// Reads RTF tokens group by group, keeping a stack of character and
// paragraph states, and writes the visible text into a document.
class RtfParser
{
public:
    RtfParser(QTextDocument &document, QByteArrayView rtf);

    void run();

private:
    // Groups nested deeper than this are read over without showing their
    // content: no real document comes near it, and the state stack stays small.
    static constexpr std::size_t MaxDepth = 512;

    bool token(RtfToken &token);
    bool skipFallback(RtfToken &token);
    void groupStart();
    bool groupEnd();
    void controlWord(const RtfToken &token, bool ignorable);
    void bodyWord(std::string_view word, const RtfToken &token);
    void tableWord(std::string_view word, const RtfToken &token);
    void controlSymbol(char symbol);
    void bytes(QByteArrayView bytes);

    void flush();
    void endParagraph();
    void finish();
    QTextCharFormat paragraphMark();

    RtfGroupState &state() { return m_groups.back(); }
    int codePage() const;

    RtfTokenizer m_tokens;
    RtfDocumentBuilder m_builder;
    RtfDocumentTables m_tables;
    RtfLayoutBounds m_bounds;
    RtfCodePage m_codePages;
    std::vector<RtfGroupState> m_groups;
    qsizetype m_ignoredDepth = 0; // groups open beyond MaxDepth
    int m_fallbackLeft = 0;       // characters still to skip after a \uN
    bool m_ignorable = false;     // a \* was just read
    RtfTextRun m_run;
};
