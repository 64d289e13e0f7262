// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QTextDocument;

// Gives every paragraph of single or proportional spacing the line height
// its fonts have in the word processor that wrote it: the height the font
// declares for Windows (its usWinAscent and usWinDescent). Some fonts
// declare much smaller typographic heights, which Qt lays lines out by, so
// that accented capitals and descenders of neighbouring lines touch.
// Paragraphs whose spacing the document fixes keep it.
void KeepDesignedLineHeights(QTextDocument &document);
