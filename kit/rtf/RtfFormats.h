// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "RtfState.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

// Declares the two functions that turn parsed RTF properties into Qt formats, with the document's
// tables passed in alongside.
struct RtfDocumentTables;

QTextCharFormat ToCharFormat(const RtfCharState &chars, const RtfDocumentTables &tables);
QTextBlockFormat ToBlockFormat(const RtfParagraphState &paragraph, const RtfDocumentTables &tables);
