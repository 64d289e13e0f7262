// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QTextCursor>

class QTextDocument;

// Writes runs and paragraphs into a QTextDocument, replacing its content.
class RtfDocumentBuilder
{
public:
    explicit RtfDocumentBuilder(QTextDocument &document);
    ~RtfDocumentBuilder();
    RtfDocumentBuilder(const RtfDocumentBuilder &) = delete;
    RtfDocumentBuilder &operator=(const RtfDocumentBuilder &) = delete;

    void appendText(const QString &text, const QTextCharFormat &format);
    // Ends the current paragraph; RTF gives a paragraph its properties at
    // its end. The character format sizes the paragraph when it is empty.
    void endParagraph(const QTextBlockFormat &format, const QTextCharFormat &charFormat);
    // Formats the last paragraph; drops it when it is the empty one that
    // follows a document's final \par.
    void finish(const QTextBlockFormat &format, const QTextCharFormat &charFormat);

private:
    QTextDocument &m_document;
    QTextCursor m_cursor;
    bool m_undoRedo;
};
