// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CommandLine.h"

#include "ProgramTranslators.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

// The same in every language, as in the About window and the licence.
const QString Copyright = QStringLiteral("Copyright © 2026 Quillora developers");
const QString ReportTo = QStringLiteral("<developers@quillora.example>");

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The parser's own refusal, which it gives in English only while no
// application object exists, as the program's row.
Message parserRefusal(const QString &english)
{
    static const QRegularExpression refusal(QStringLiteral(
        "\\A(Unknown option|Unknown options:|Missing value after|Unexpected value after) '?(.*?)'?\\.\\z"));
    const QRegularExpressionMatch match = refusal.match(english);
    if (!match.hasMatch())
        return Message::Verbatim(english);
    const QString kind = match.captured(1);
    const QString names = match.captured(2);
    if (kind == u"Unknown option")
        return Message("Unknown option '%1'.").arg(names);
    if (kind == u"Unknown options:")
        return Message("Unknown options: %1.").arg(names);
    if (kind == u"Missing value after")
        return Message("Missing value after '%1'.").arg(names);
    return Message("Unexpected value after '%1'.").arg(names);
}

} // namespace

CommandLine::CommandLine(const QString &name, std::function<void(QCommandLineParser &)> describe)
    : m_name(name)
    , m_describe(std::move(describe))
{
    build();
}

void CommandLine::build()
{
    m_parser = std::make_unique<QCommandLineParser>();
    m_describe(*m_parser);
    m_parser->addOption({{QStringLiteral("h"), QStringLiteral("help")}, Message("Show this help and exit.").text()});
    m_parser->addOption(
        {{QStringLiteral("v"), QStringLiteral("version")}, Message("Show the version and exit.").text()});
}

std::optional<int> CommandLine::parse(const QStringList &arguments, qsizetype minPositional, qsizetype maxPositional)
{
    const bool parsed = m_parser->parse(arguments);
    const QString refusal = parsed ? QString() : m_parser->errorText();
    const bool help = parsed && m_parser->isSet(QStringLiteral("help"));
    const bool version = parsed && m_parser->isSet(QStringLiteral("version"));
    const qsizetype count = positional().size();
    if (parsed && !help && !version && count >= minPositional && count <= maxPositional)
        return std::nullopt;

    // Something to say: in the environment's language.
    const CommandLineLanguage language(m_name);
    if (!parsed)
        return refuse(parserRefusal(refusal));
    if (help || version) {
        build(); // its texts in the environment's language
        print(stdout,
              help ? helpText()
                   : QStringLiteral("%1 %2\n%3\n%4\n")
                         .arg(m_name, QStringLiteral(QUILLORA_VERSION), Copyright,
                              Message("Licence: proprietary; private, non-commercial use only.").text()));
        return 0;
    }
    if (count > maxPositional)
        return refuse(Message("Unexpected argument '%1'.").arg(positional().value(maxPositional)));
    return refuse(Message("Missing arguments."));
}

QString CommandLine::helpText() const
{
    // Without an application object the parser cannot know the command's
    // name and writes a placeholder in its place.
    return m_parser->helpText().replace(QLatin1String("<executable_name>"), m_name) + u'\n'
        + Message("Report problems to %1.").arg(ReportTo).text() + u'\n';
}

void CommandLine::printError(const QString &line, bool pointToHelp) const
{
    QString text = m_name + QStringLiteral(": ") + line + u'\n';
    if (pointToHelp)
        text += Message("Try '%1 --help' for more information.").arg(m_name).text() + u'\n';
    print(stderr, text);
}

int CommandLine::refuse(const Message &why)
{
    build(); // the usage line in the environment's language
    printError(why.text() + u'\n' + helpText().section(u'\n', 0, 0), true);
    return 2;
}

CommandLineLanguage::CommandLineLanguage(const QString &command)
    : m_command(command.toLocal8Bit())
{
    m_arguments[0] = m_command.data();
    if (!QCoreApplication::instance())
        m_application = std::make_unique<QCoreApplication>(m_argumentCount, m_arguments);
    m_translators = std::make_unique<ProgramTranslators>(LanguageOfEnvironment());
}

CommandLineLanguage::~CommandLineLanguage()
{
    m_translators.reset(); // before the application object it is installed in
}

QString EnvironmentText(const char *english)
{
    MessageTranslator translator;
    translator.setLanguage(LanguageOfEnvironment());
    const QString text = translator.translate(Message::Context, english);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

QStringList ArgumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    return arguments;
}
