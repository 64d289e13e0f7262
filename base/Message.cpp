// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Message.h"

#include <QCoreApplication>

Message::Message(const char *english)
    : m_source(english)
{
}

Message Message::Verbatim(const QString &text)
{
    Message message;
    message.m_verbatim = text;
    return message;
}

Message Message::arg(const QString &value) const
{
    return arg(Verbatim(value));
}

Message Message::arg(const Message &value) const
{
    Message filled = *this;
    filled.m_args.append(value);
    return filled;
}

QString Message::text() const
{
    return compose(false);
}

QString Message::english() const
{
    return compose(true);
}

// Every placeholder is filled in one pass, so that a "%2" inside a filled-in
// file name stays as it is.
QString Message::compose(bool inEnglish) const
{
    if (m_source.isNull())
        return m_verbatim;
    const QString pattern = inEnglish ? QString::fromUtf8(m_source)
                                      : QCoreApplication::translate(Context, m_source.constData());
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int number = i + 1 < pattern.size() && pattern[i] == u'%' ? pattern[i + 1].digitValue() : -1;
        if (number >= 1 && number <= m_args.size()) {
            text += m_args[number - 1].compose(inEnglish);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

MessageFailure::MessageFailure(const Message &message)
    : std::runtime_error(message.english().toStdString())
    , m_message(message)
{
}
