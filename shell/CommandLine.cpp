// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine::CommandLine(const QString &name, const QString &description)
    : m_name(name)
    , m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."))
    , m_version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit."))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
}

std::optional<int> CommandLine::parse(const QStringList &arguments, qsizetype minPositional, qsizetype maxPositional)
{
    if (!m_parser.parse(arguments))
        return refuse(m_parser.errorText());
    if (m_parser.isSet(m_help)) {
        print(stdout, helpText());
        return 0;
    }
    if (m_parser.isSet(m_version)) {
        print(stdout, m_name + u' ' + QStringLiteral(QUILLORA_VERSION) + u'\n');
        return 0;
    }
    const qsizetype count = positional().size();
    if (count > maxPositional)
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(positional().value(maxPositional)));
    if (count < minPositional)
        return refuse(QStringLiteral("Missing arguments."));
    return std::nullopt;
}

QString CommandLine::helpText() const
{
    // Without an application object the parser cannot know the command's
    // name and writes a placeholder in its place.
    return m_parser.helpText().replace(QLatin1String("<executable_name>"), m_name);
}

int CommandLine::refuse(const QString &why) const
{
    const QString usage = helpText().section(u'\n', 0, 0);
    print(stderr, QStringLiteral("%1: %2\n%3\nTry '%1 --help' for more information.\n").arg(m_name, why, usage));
    return 2;
}

QStringList ArgumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    return arguments;
}
