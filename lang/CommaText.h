// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QStringList>

// The comma form of a list, as the translation tables store list-valued
// properties: items separated by commas; an item holding a space, a comma,
// a double quote or a control character is quoted, inner quotes doubled.
// Reads a comma form. Blanks and control characters around items are
// skipped, a bare item also ends at a blank, and a comma after the last item
// adds one empty item.
QStringList ReadCommaText(const QString &text);
