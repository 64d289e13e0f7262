#pragma once

#include "RtfState.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

struct RtfDocumentTables;

QTextCharFormat ToCharFormat(const RtfCharState &chars, const RtfDocumentTables &tables);
QTextBlockFormat ToBlockFormat(const RtfParagraphState &paragraph, const RtfDocumentTables &tables);
