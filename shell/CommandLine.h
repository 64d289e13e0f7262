// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

// The options both commands take, --help and --version, and the refusal of
// anything they do not know. Needs no application object, so that a command
// answers them without a display.
class CommandLine
{
public:
    // name is the command's name as the user types it; description the
    // first line of its help.
    CommandLine(const QString &name, const QString &description);

    QCommandLineParser &parser() { return m_parser; }

    // Parses arguments (the command itself first). Returns the exit code when
    // the command has already answered: 0 after printing the help or the
    // version to standard output, 2 after a usage line on standard error for
    // an unknown option or a wrong number of arguments. Returns nothing when
    // the command goes on; positional() then holds its arguments.
    std::optional<int> parse(const QStringList &arguments, qsizetype minPositional, qsizetype maxPositional);
    QStringList positional() const { return m_parser.positionalArguments(); }

private:
    QString helpText() const;
    int refuse(const QString &why) const;

    QString m_name;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
};

// The arguments of main() as Qt reads them.
QStringList ArgumentList(int argc, char *argv[]);
