// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "SignedText.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace SignedText {

Failure Fault(const QString &text)
{
    return Failure(Message::Verbatim(text));
}

Result<QString> Section::required(const QString &key) const
{
    const auto found = values.constFind(key);
    if (found == values.constEnd() || found->isEmpty())
        return Fault(QStringLiteral("[%1] has no %2").arg(name, key));
    return *found;
}

Result<QDateTime> Section::utc(const QString &key) const
{
    // Only the one spelling that the writers write: UTC, to the second.
    static const QRegularExpression utc(QStringLiteral("\\A\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\\z"));
    const Result<QString> text = required(key);
    if (!text)
        return Failure(text.error());
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODate);
    if (!utc.match(*text).hasMatch() || !time.isValid())
        return Fault(QStringLiteral("[%1] %2 is not a UTC time like 2027-01-31T12:00:00Z").arg(name, key));
    return time;
}

Result<quint64> Section::number(const QString &key) const
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,18}\\z"));
    const Result<QString> text = required(key);
    if (!text)
        return Failure(text.error());
    if (!digits.match(*text).hasMatch())
        return Fault(QStringLiteral("[%1] %2 is not a whole number of up to 18 digits").arg(name, key));
    return text->toULongLong();
}

const Section *Sections::find(const QString &name) const
{
    const auto found = m_index.constFind(name);
    return found == m_index.constEnd() ? nullptr : &m_sections[*found];
}

Result<const Section *> Sections::get(const QString &name) const
{
    if (const Section *section = find(name))
        return section;
    return Fault(QStringLiteral("there is no section [%1]").arg(name));
}

bool Sections::add(const QString &name)
{
    if (m_index.contains(name))
        return false;
    m_index.insert(name, m_sections.size());
    m_sections.append({name, {}});
    return true;
}

Result<Sections> Read(const QByteArray &bytes, qint64 limit)
{
    if (bytes.size() > limit)
        return Fault(QStringLiteral("the file is larger than %1 bytes").arg(limit));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        return Fault(QStringLiteral("the file is not UTF-8 text"));

    Sections sections;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString().toLower();
            if (!sections.add(name))
                return Fault(QStringLiteral("line %1: section [%2] appears twice").arg(lineNumber).arg(name));
            continue;
        }
        const auto equals = line.indexOf(u'=');
        Section *section = sections.last();
        if (equals <= 0 || !section)
            return Fault(QStringLiteral("line %1 is neither a section nor a key=value line").arg(lineNumber));
        const QString key = line.left(equals).trimmed().toString().toLower();
        if (section->values.contains(key))
            return Fault(QStringLiteral("line %1: key %2 appears twice").arg(lineNumber).arg(key));
        section->values.insert(key, line.mid(equals + 1).trimmed().toString());
    }
    return sections;
}

Result<Header> ReadHeader(const Section &section, const QString &numberKey)
{
    const Result<QString> product = section.required(QStringLiteral("product"));
    if (!product)
        return Failure(product.error());
    const Result<quint64> number = section.number(numberKey);
    if (!number)
        return Failure(number.error());
    const Result<QDateTime> signedAt = section.utc(QStringLiteral("signed"));
    if (!signedAt)
        return Failure(signedAt.error());
    const Result<QDateTime> expires = section.utc(QStringLiteral("expires"));
    if (!expires)
        return Failure(expires.error());
    return Header{*product, *number, *signedAt, *expires};
}

Result<> CheckSignedBefore(const QString &what, const QDateTime &signedAt, const QDateTime &now)
{
    if (signedAt <= now.addSecs(ClockSkewSeconds))
        return {};
    return Fault(QStringLiteral("%1 says it was signed at %2, later than this machine's clock (%3) allows")
                     .arg(what, signedAt.toString(Qt::ISODate), now.toUTC().toString(Qt::ISODate)));
}

} // namespace SignedText
