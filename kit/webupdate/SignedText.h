// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// The text form that the update server's signed documents share (the control
// file, the key list, the root documents): UTF-8, "[section]" headers and
// "key=value" lines, ";" and "#" comments. Names and keys match without
// regard to case; a section or key twice, or any other line, is a fault.
// The reader's words are its own, the same in every language.
namespace SignedText {

// How far ahead of this machine's clock a document may say it was signed.
constexpr qint64 ClockSkewSeconds = 5 * 60;

Failure Fault(const QString &text);

// One section: keys in lower case.
struct Section
{
    QString name;
    QMap<QString, QString> values;

    // Fails when the key is absent or empty.
    [[nodiscard]] Result<QString> required(const QString &key) const;
    // A UTC time written exactly as 2027-01-31T12:00:00Z.
    [[nodiscard]] Result<QDateTime> utc(const QString &key) const;
    // A whole number of up to 18 digits.
    [[nodiscard]] Result<quint64> number(const QString &key) const;
};

// The sections in the order read, found by name in constant time: a
// document may hold thousands of them.
class Sections
{
public:
    const QList<Section> &all() const { return m_sections; }
    const Section *find(const QString &name) const;
    [[nodiscard]] Result<const Section *> get(const QString &name) const;
    // False when a section of that name exists already.
    bool add(const QString &name);
    Section *last() { return m_sections.isEmpty() ? nullptr : &m_sections.last(); }

private:
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_index;
};

// What every signed document says of itself: whom it is for, its number
// (a control file's serial), when it was signed and until when it is
// believed.
struct Header
{
    QString product;
    quint64 number = 0;
    QDateTime signedAt; // UTC, to the second
    QDateTime expires;  // UTC, to the second
};
// Reads product, numberKey, signed and expires, in this order.
[[nodiscard]] Result<Header> ReadHeader(const Section &section, const QString &numberKey);

// Reads a document of at most limit bytes; fails with one sentence that
// names the first fault.
[[nodiscard]] Result<Sections> Read(const QByteArray &bytes, qint64 limit);

// Fails when a document says it was signed after now (beyond the clock
// skew allowed): such a date would stretch every limit measured from it.
[[nodiscard]] Result<> CheckSignedBefore(const QString &what, const QDateTime &signedAt, const QDateTime &now);

} // namespace SignedText
