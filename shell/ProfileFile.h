// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "FileReplacement.h"
#include "Result.h"

#include <QString>
#include <QStringList>

#include <optional>

// A profile (INI) file read and edited the way the classic profile functions
// do it: sections and keys match without regard to case, a value is the text
// after the first '=' with surrounding blanks removed, and writing a key
// replaces its value where it stands, keeping every other line (comments,
// unrelated sections) as it was. Lines are written with CR LF.
class ProfileFile
{
public:
    // A missing file gives an empty profile; an existing one that cannot be
    // read (not a regular file, too large) fails with a sentence naming it.
    [[nodiscard]] static Result<ProfileFile> load(const QString &path);
    static ProfileFile fromText(const QString &text);
    // True for UTF-8 text without control characters whose lines are all
    // sections, comments, keys or blank: what a profile written by a person
    // or a program holds, and what a file deciphered with the wrong key
    // practically never does.
    static bool isProfileText(const QByteArray &bytes);

    std::optional<QString> value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    QByteArray toBytes() const;
    // Replaces the file whole or not at all; fails with "Unable to write to
    // %s. <cause>" when the file cannot be written.
    [[nodiscard]] Result<> save(const QString &path,
                                FileReplacement::Durability durability = FileReplacement::Durability::Synced) const;

private:
    struct KeyLine
    {
        int index;
        QString key;
        QString value;
    };
    std::optional<KeyLine> findKey(const QString &section, const QString &key) const;
    int sectionEnd(const QString &section) const; // -1: no such section

    QStringList m_lines;
};

// Reads an integer the way profile integers are read: decimal with an optional
// sign, or hexadecimal after "0x" (either case) or "$". Anything else, or a
// value outside the signed 32-bit range, gives no value.
std::optional<int> ParseProfileInteger(const QString &text);
