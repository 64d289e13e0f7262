// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// A text the program shows, kept in a form that can be written in the
// active interface language for the user and in English for the logs.
// Its source is the English cell of a row of the program's message table
// (resources/lang/Messages.txt); the installed MessageTranslator supplies
// the active language's cell, and without one the text stays English.
class Message
{
public:
    // No text at all.
    Message() = default;
    // A row of the message table, by its English text; "%1" to "%9" in it
    // are filled by arg() in order. A text marked elsewhere with
    // QT_TRANSLATE_NOOP(Message::Context, "...") is one too.
    explicit Message(const char *english);
    // A text that no row holds (a file name, a number, the system's own
    // words for an unknown cause): the same in every language.
    static Message Verbatim(const QString &text);

    bool isEmpty() const { return m_source.isNull() && m_verbatim.isEmpty(); }

    Message arg(const QString &value) const;
    Message arg(const Message &value) const;

    // In the active interface language.
    QString text() const;
    // In English, for the logs.
    QString english() const;

    // The context under which the program's messages are translated.
    static constexpr const char *Context = "Quillora";

private:
    QString compose(bool inEnglish) const;

    QByteArray m_source;
    QString m_verbatim;
    QList<Message> m_args;
};

// A failure whose text the user reads: what() is its English text, for the
// logs; message() is shown in the active language.
class MessageFailure : public std::runtime_error
{
public:
    explicit MessageFailure(const Message &message);
    const Message &message() const { return m_message; }

private:
    Message m_message;
};
