// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfDocumentBuilder.h"

#include <QTextBlock>
#include <QTextDocument>

// A loaded document starts with no undo history, and one edit block spares a
// laid-out document a relayout for every run.
RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &document)
    : m_document(document)
    , m_undoRedo(document.isUndoRedoEnabled())
{
    document.setUndoRedoEnabled(false);
    document.clear();
    m_cursor = QTextCursor(&document);
    m_cursor.beginEditBlock();
}

RtfDocumentBuilder::~RtfDocumentBuilder()
{
    m_cursor.endEditBlock();
    m_document.setUndoRedoEnabled(m_undoRedo);
}

void RtfDocumentBuilder::appendText(const QString &text, const QTextCharFormat &format)
{
    if (!text.isEmpty())
        m_cursor.insertText(text, format);
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat &format, const QTextCharFormat &charFormat)
{
    m_cursor.setBlockFormat(format);
    m_cursor.setBlockCharFormat(charFormat);
    m_cursor.insertBlock();
}

void RtfDocumentBuilder::finish(const QTextBlockFormat &format, const QTextCharFormat &charFormat)
{
    const QTextBlock last = m_cursor.block();
    if (last.length() == 1 && last.previous().isValid()) {
        m_cursor.deletePreviousChar();
        return;
    }
    m_cursor.setBlockFormat(format);
    m_cursor.setBlockCharFormat(charFormat);
}
