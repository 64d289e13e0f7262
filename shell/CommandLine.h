// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

#include <QCommandLineParser>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QCoreApplication;
class ProgramTranslators;

// The options both commands take, --help and --version, and the refusal of
// anything they do not know. Needs no application object, so that a command
// answers them without a display. What it prints speaks the language of the
// environment (CommandLineLanguage).
class CommandLine
{
public:
    // name is the command's name as the user types it. describe adds the
    // command's description, options and arguments to a parser, taking
    // their texts at the time it is called: once to parse, and again in
    // the environment's language when the command has something to say.
    CommandLine(const QString &name, std::function<void(QCommandLineParser &)> describe);

    const QCommandLineParser &parser() const { return *m_parser; }

    // Parses arguments (the command itself first). Returns the exit code when
    // the command has already answered: 0 after printing the help or the
    // version to standard output, 2 after a usage line on standard error for
    // an unknown option or a wrong number of arguments. Returns nothing when
    // the command goes on; positional() then holds its arguments.
    std::optional<int> parse(const QStringList &arguments, qsizetype minPositional, qsizetype maxPositional);
    QStringList positional() const { return m_parser->positionalArguments(); }

    // Prints "name: line" on standard error, and the line that points to
    // --help when asked to.
    void printError(const QString &line, bool pointToHelp = false) const;

private:
    void build();
    QString helpText() const;
    int refuse(const Message &why);

    QString m_name;
    std::function<void(QCommandLineParser &)> m_describe;
    std::unique_ptr<QCommandLineParser> m_parser;
};

// While it lives, messages (Message::text()) and Qt's own texts speak the
// language of LC_ALL, LC_MESSAGES or LANG (LanguageOfEnvironment): the
// language of a command's lines. Qt translates only through an application
// object: one is made for the purpose when none exists yet.
class CommandLineLanguage
{
public:
    // command names the application object, which Qt's usage line shows.
    explicit CommandLineLanguage(const QString &command);
    ~CommandLineLanguage();
    CommandLineLanguage(const CommandLineLanguage &) = delete;
    CommandLineLanguage &operator=(const CommandLineLanguage &) = delete;

private:
    QByteArray m_command; // the application object's arguments, as long as it lives
    char *m_arguments[2] = {nullptr, nullptr};
    int m_argumentCount = 1;
    std::unique_ptr<QCoreApplication> m_application;
    std::unique_ptr<ProgramTranslators> m_translators;
};

// A message without placeholders in the environment's language, where no
// application object may be made (while the program's own is being made).
QString EnvironmentText(const char *english);

// The arguments of main() as Qt reads them.
QStringList ArgumentList(int argc, char *argv[]);
