// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Languages.h"
#include "Result.h"

#include <QString>

#include <optional>

class QWidget;
class TsiLangDispatcher;

// The settings file: the main window's position and the active language,
// section "General", keys "Left", "Top" and "Lang".

// Reads the file at path (one that cannot be read gives the defaults); when
// it is missing, resets the values and writes a new file. Gives true when
// the file held a position to restore; fails when the new file cannot be
// written.
[[nodiscard]] Result<bool> LoadSettings(const QString &path, QWidget *window, TsiLangDispatcher *dispatcher);
// Writes the working settings file at path, replaced whole but not synced:
// the end sequence protects it, synced, right after.
[[nodiscard]] Result<> SaveSettings(const QString &path, const QWidget *window, const TsiLangDispatcher *dispatcher);
void ResetSettings(QWidget *window, TsiLangDispatcher *dispatcher);

// The language stored in the settings file at path, when it names one.
std::optional<LanguageNumber> StoredLanguage(const QString &path);
