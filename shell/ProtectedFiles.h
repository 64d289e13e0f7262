// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "AppPaths.h"
#include "Result.h"

#include <QString>

// The protected files (collatz.ini, collatz.dll) and their plain working
// copies: deciphered into the working folder at start, enciphered back and
// the folder removed at the end.
class ProtectedFiles
{
public:
    enum class Settings { Restored, Missing, Unusable };

    ProtectedFiles(const AppPaths &paths, const QString &password);

    // Removes what interrupted replacements left beside the protected files,
    // makes the working folder ready and deciphers collatz.ini into it. A
    // file that does not decipher to settings (another CipherPassword, a
    // damaged file) is not used: the run starts from the default settings,
    // and the file is never written over. Fails when the working folder
    // cannot be used or the file cannot be deciphered at all; settings()
    // then says what the run starts from.
    [[nodiscard]] Result<> restoreSettings();
    Settings settings() const { return m_settings; }
    // Deciphers collatz.dll into the working folder: the program cannot work
    // without it.
    [[nodiscard]] Result<> restoreDatabase() const;
    // Protects the working copies (the settings only when they came from a
    // readable collatz.ini or none) and removes the working folder; a
    // failure skips the remaining steps.
    [[nodiscard]] Result<> protect() const;

private:
    Result<> setSettings(Settings settings);

    const AppPaths &m_paths;
    QString m_password;
    Settings m_settings = Settings::Missing;
};
