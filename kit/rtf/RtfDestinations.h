// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QChar>

#include <string_view>

// Destinations whose content is not part of the visible text: tables,
// metadata, pictures, field instructions, headers and footers, notes.
bool IsSkippedDestination(std::string_view word);

// The character that a control word or symbol stands for, or a null QChar.
QChar SpecialCharacter(std::string_view word);
QChar SpecialSymbol(char symbol);
