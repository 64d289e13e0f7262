// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

struct AppPaths;

// How a start takes part in a new release's first real start (ROLLBACK.md).
struct ReleaseStart
{
    // This start is that release's: it proves itself on this descriptor
    // once its window is up, and makes no update check at start.
    int proofFd = -1;
    // The release that has just failed its first start and was refused:
    // the user is told once the language is known.
    QString refusedVersion;
};

// The program from its start sequence to its end, with its files where paths
// says. Needs a QApplication. Returns the exit code: 0, or 1 when the
// installed layout's user folder cannot be made ready, the working folder
// cannot be used or a protected file cannot be deciphered (each shown in an
// error box). When an update was
// installed, restartProgram receives the program to start once this one is
// gone.
int RunProgram(const AppPaths &paths, QString *restartProgram = nullptr, const ReleaseStart &release = {});
// The same, for the portable layout of appFolder.
int RunProgram(const QString &appFolder, QString *restartProgram = nullptr);

// The texts of the two start warnings. "\r" is a line break.
namespace StartWarnings {
inline const QString Caption = QStringLiteral("Attention");
inline const QString SettingsMissing = QStringLiteral(
    "File 'collatz.ini' was not founded on computer.\rThe default settings will be used.\r"
    "The file will be created when you close the program.\rPlease, do not change nor delete the file!");
inline const QString DatabaseMissing = QStringLiteral(
    "The file 'collatz.dll' was not founded.\rThis program will close.");
} // namespace StartWarnings
