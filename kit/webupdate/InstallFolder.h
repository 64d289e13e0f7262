// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The installation folder as the update installer changes it. Every step is
// checked and reaches the disk before the next one begins (the file's data,
// then the folder's entry), so that what a power cut leaves is some earlier
// state of the same steps. A failing step answers the system's error number;
// 0 means done.
class InstallFolder
{
public:
    explicit InstallFolder(const QString &path)
        : m_path(path)
    {
    }

    // The installer's own names: a new file while it waits for the commit,
    // a replaced file until the installation is complete (and its copy
    // while it is being made, where the file system has no hard links), the
    // journal that says which installation is under way, and the mark that
    // says it is to be undone.
    static QString staged(const QString &name) { return QStringLiteral("update-new.") + name; }
    static QString kept(const QString &name) { return QStringLiteral("update-old.") + name; }
    static QString copying(const QString &name) { return QStringLiteral("update-copy.") + name; }
    static inline const QString JournalName = QStringLiteral("update-journal");
    static inline const QString UndoMarkName = QStringLiteral("update-undo");

    QString path() const { return m_path; }
    QString filePath(const QString &name) const;
    // Whether an entry of that name exists, a link or anything else included.
    bool exists(const QString &name) const;
    // The permission bits of a regular file that is not a link; nothing else.
    std::optional<unsigned> regularFileMode(const QString &name) const;

    // Writes a new file (never an existing one, never through a link) and
    // syncs it, with the permission bits mode, or without one what the
    // user's umask allows of rwxrwxrwx.
    int writeNew(const QString &name, const QByteArray &bytes, std::optional<unsigned> mode) const;
    // Renames within the folder and syncs the folder.
    int rename(const QString &from, const QString &to) const;
    // Gives the file from a second name within the folder, and syncs the
    // folder.
    int link(const QString &from, const QString &to) const;
    // The same where the file system allows it; where it has no hard links
    // (FAT, exFAT) or refuses one, a whole copy is written and synced under
    // copying(from) and then takes the name to in one step.
    int keep(const QString &from, const QString &to) const;
    // Removes a file; one that is not there is no failure.
    int remove(const QString &name) const;
    int sync() const;
    // The whole content of a regular file, or nothing.
    std::optional<QByteArray> read(const QString &name) const;

private:
    QString m_path;
};
