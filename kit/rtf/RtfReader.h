// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>

class QTextDocument;

// Replaces the content of document with an RTF document: its text with
// fonts, sizes, colours, emphasis and paragraph layout. Destinations that
// do not show (tables, metadata, pictures, field instructions, hidden text)
// are left out. Bytes that do not start as RTF ("{\rtf") are shown as
// plain Windows-1252 text. Malformed RTF never fails: whatever can be read
// is shown.
void LoadRtf(QTextDocument &document, const QByteArray &rtf);
