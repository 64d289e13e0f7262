// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "AppPaths.h"
#include "ModalAnswerer.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class TDlgCollatz;

// A throw-away installation folder with the program's files.
class Installation
{
public:
    // The folder is a fresh temporary one, or a folder of that name in it.
    explicit Installation(const QString &subfolder = {});

    QString folder() const { return m_folder; }
    QString path(const QString &suffix) const;

    // Installs collatz.dll: an empty table "numero", enciphered.
    void installDatabase();
    void write(const QString &suffix, const QByteArray &bytes) const;
    QByteArray read(const QString &suffix) const;
    QByteArray decipher(const QString &suffix) const;
    // Rows of table "numero" in a deciphered protected database.
    int rowsInProtectedDatabase() const;

    // Enciphers plain settings into collatz.ini with the default password.
    void installSettings(const QByteArray &plain);
    // Names in the folder, hidden ones included.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// An installed layout under a throw-away prefix: usr/bin/ and, when
// shipped, usr/share/quillora/collatz.db; the user's folder
// (home/data/Quillora) does not exist yet.
struct InstalledPrefix
{
    Installation root;
    AppPaths paths{QString()};

    explicit InstalledPrefix(bool shipDatabase = true);
    QStringList userFiles() const;
};

// Calls act once with the program's main window, as soon as it is shown.
// When an assertion in act fails, the window is closed so that the run ends.
class MainWindowDriver : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowDriver(std::function<void(TDlgCollatz *)> act);
    bool acted = false;

private:
    std::function<void(TDlgCollatz *)> m_act;
    QTimer m_timer;
};

// The user's actions on the main window: a number typed into the emptied
// entry field and Calculate pressed; Exit pressed.
void Calculate(TDlgCollatz *window, const char *number);
void CloseWindow(TDlgCollatz *window);

// What one run of the program did.
struct ProgramRun
{
    int exitCode = -1;
    bool acted = false; // the main window was shown, and act ran on it
    QStringList boxes;  // "title|text" of each message box, in the order answered
};

// Runs the program once, on a portable folder or on the files where paths
// says: act drives its main window once it is shown, and every message box
// is answered with its default button.
ProgramRun RunProgramOnce(const AppPaths &paths, const std::function<void(TDlgCollatz *)> &act = CloseWindow);
ProgramRun RunProgramOnce(const QString &appFolder, const std::function<void(TDlgCollatz *)> &act = CloseWindow);
