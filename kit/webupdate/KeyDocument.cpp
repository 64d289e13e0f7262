// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "KeyDocument.h"

#include "Ed25519.h"
#include "SignedText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using SignedText::Fault;

QString sectionOf(KeyDocument::Kind kind)
{
    return kind == KeyDocument::Kind::Root ? QStringLiteral("root") : QStringLiteral("keys");
}

Result<QList<QByteArray>> readKeys(const SignedText::Section &section)
{
    static const QRegularExpression numbered(QStringLiteral("\\Akey[0-9]+\\z"));
    QList<QByteArray> keys;
    for (int n = 1;; ++n) {
        const auto found = section.values.constFind(QStringLiteral("key%1").arg(n));
        if (found == section.values.constEnd())
            break;
        if (n > KeyDocument::MaxKeys)
            return Fault(QStringLiteral("[%1] names more than %2 keys").arg(section.name).arg(KeyDocument::MaxKeys));
        const QByteArray key = Ed25519::PublicKeyFromHex(*found);
        if (key.isEmpty())
            return Fault(QStringLiteral("[%1] key%2 is not 64 hexadecimal digits").arg(section.name).arg(n));
        if (keys.contains(key))
            return Fault(QStringLiteral("[%1] names a key twice").arg(section.name));
        keys << key;
    }
    const auto listed = std::count_if(section.values.keyBegin(), section.values.keyEnd(),
                                      [](const QString &key) { return numbered.match(key).hasMatch(); });
    if (listed != keys.size())
        return Fault(QStringLiteral("[%1] the keys are not numbered key1, key2, key3 ...").arg(section.name));
    if (keys.isEmpty())
        return Fault(QStringLiteral("[%1] names no key").arg(section.name));
    return keys;
}

} // namespace

QString KeyDocument::RootFileName(quint64 number)
{
    return QStringLiteral("root-%1.txt").arg(number);
}

QString KeyDocument::fileName() const
{
    return kind == Kind::Root ? RootFileName(number) : KeyListName;
}

Result<KeyDocument> KeyDocument::parse(Kind kind, const QByteArray &bytes)
{
    const Result<SignedText::Sections> sections = SignedText::Read(bytes, MaxSize);
    if (!sections)
        return Failure(sections.error());
    const Result<const SignedText::Section *> found = sections->get(sectionOf(kind));
    if (!found)
        return Failure(found.error());
    const SignedText::Section &section = **found;
    KeyDocument document;
    document.kind = kind;
    const Result<SignedText::Header> header = SignedText::ReadHeader(section, QStringLiteral("number"));
    if (!header)
        return Failure(header.error());
    document.product = header->product;
    document.number = header->number;
    document.signedAt = header->signedAt;
    document.expires = header->expires;
    const Result<QList<QByteArray>> keys = readKeys(section);
    if (!keys)
        return Failure(keys.error());
    document.keys = *keys;
    if (kind == Kind::Root) {
        const Result<quint64> threshold = section.number(QStringLiteral("threshold"));
        if (!threshold)
            return Failure(threshold.error());
        if (*threshold < 1 || *threshold > quint64(document.keys.size()))
            return Fault(QStringLiteral("[root] threshold is not a number from 1 to the number of keys"));
        document.threshold = int(*threshold);
    }
    return document;
}

QByteArray KeyDocument::toBytes() const
{
    QString text = QStringLiteral("[%1]\nproduct=%2\nnumber=%3\nsigned=%4\nexpires=%5\n")
                       .arg(sectionOf(kind), product, QString::number(number), signedAt.toUTC().toString(Qt::ISODate),
                            expires.toUTC().toString(Qt::ISODate));
    if (kind == Kind::Root)
        text += QStringLiteral("threshold=%1\n").arg(threshold);
    for (qsizetype n = 0; n < keys.size(); ++n)
        text += QStringLiteral("key%1=%2\n").arg(n + 1).arg(QString::fromLatin1(keys[n].toHex()));
    return text.toUtf8();
}

QString KeyDocument::description() const
{
    return kind == Kind::Root ? QStringLiteral("root document %1").arg(number)
                              : QStringLiteral("the key list %1").arg(number);
}

Result<> KeyDocument::checkNotExpired(const QDateTime &now) const
{
    if (expires > now)
        return {};
    return Fault(QStringLiteral("%1 expired at %2").arg(description(), expires.toString(Qt::ISODate)));
}

Result<> KeyDocument::checkFor(const QString &wantedProduct, const QDateTime &now) const
{
    const QString what = description();
    if (product != wantedProduct)
        return Fault(QStringLiteral("%1 is for the product %2, not %3").arg(what, product, wantedProduct));
    if (const Result<> signedBefore = SignedText::CheckSignedBefore(what, signedAt, now); !signedBefore)
        return signedBefore;
    if (kind == Kind::Keys && expires > signedAt.addDays(MaxKeyListDays))
        return Fault(QStringLiteral("%1 signed at %2 claims to be valid until %3, longer than %4 days")
                         .arg(what, signedAt.toString(Qt::ISODate), expires.toString(Qt::ISODate))
                         .arg(MaxKeyListDays));
    return {};
}
