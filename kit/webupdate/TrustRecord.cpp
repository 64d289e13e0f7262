// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TrustRecord.h"

#include "Ed25519.h"

#include <QRegularExpression>
#include <QSet>

// The form, one line each, "-" for what is not known:
//   quillora-update-trust-v1
//   root BASE64-DOCUMENT BASE64-SIGNATURES      (only when a root document is the newest)
//   keys BASE64-DOCUMENT BASE64-SIGNATURES|-    (only once a key list was accepted)
//   serial DIGITS SIGNER-HEX|-

namespace {

const QByteArray Magic = "quillora-update-trust-v1";
const QByteArray Unknown = "-";

Failure fault(const QString &text)
{
    return Failure(Message::Verbatim(text));
}

std::optional<QByteArray> decoded(const QByteArray &field)
{
    const auto result = QByteArray::fromBase64Encoding(field, QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
        return std::nullopt;
    return result.decoded;
}

Result<TrustRecord::Signed> readSigned(const QList<QByteArray> &fields, bool signaturesMayBeUnknown)
{
    const auto bytes = decoded(fields[1]);
    const bool unknown = signaturesMayBeUnknown && fields[2] == Unknown;
    const auto signatures = unknown ? std::optional<QByteArray>(QByteArray()) : decoded(fields[2]);
    if (!bytes || !signatures)
        return fault(QStringLiteral("the %1 line does not hold a document and its signatures")
                         .arg(QString::fromLatin1(fields[0])));
    return TrustRecord::Signed{*bytes, *signatures};
}

Result<> readSerial(TrustRecord &record, const QList<QByteArray> &fields)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,18}\\z"));
    const QByteArray signer = fields[2] == Unknown ? QByteArray()
                                                   : Ed25519::PublicKeyFromHex(QString::fromLatin1(fields[2]));
    if (!digits.match(QString::fromLatin1(fields[1])).hasMatch() || (signer.isEmpty() && fields[2] != Unknown))
        return fault(QStringLiteral("the serial line does not hold a number and the key that signed it"));
    record.serial = fields[1].toULongLong();
    record.serialSigner = signer;
    return {};
}

} // namespace

Result<TrustRecord> TrustRecord::parse(const QByteArray &bytes)
{
    if (bytes.size() > MaxSize)
        return fault(QStringLiteral("it is larger than %1 bytes").arg(MaxSize));
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines.takeFirst() != Magic || lines.takeLast() != QByteArray())
        return fault(QStringLiteral("it is not a whole record of this program's form"));
    TrustRecord record;
    QSet<QByteArray> seen;
    for (const QByteArray &line : std::as_const(lines)) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 3 || seen.contains(fields[0]))
            return fault(QStringLiteral("a line is not a root, keys or serial line, or appears twice"));
        seen.insert(fields[0]);
        if (fields[0] == "serial") {
            if (const Result<> serial = readSerial(record, fields); !serial)
                return Failure(serial.error());
            continue;
        }
        if (fields[0] != "root" && fields[0] != "keys")
            return fault(QStringLiteral("a line is not a root, keys or serial line, or appears twice"));
        const bool keys = fields[0] == "keys";
        const Result<Signed> document = readSigned(fields, keys);
        if (!document)
            return Failure(document.error());
        (keys ? record.keys : record.root) = *document;
    }
    return record;
}

QByteArray TrustRecord::toBytes() const
{
    QByteArray text = Magic + '\n';
    if (root)
        text += "root " + root->bytes.toBase64() + ' ' + root->signatures.toBase64() + '\n';
    if (keys)
        text += "keys " + keys->bytes.toBase64() + ' '
            + (keys->signatures.isEmpty() ? Unknown : keys->signatures.toBase64()) + '\n';
    text += "serial " + QByteArray::number(serial) + ' ' + (serialSigner.isEmpty() ? Unknown : serialSigner.toHex())
        + '\n';
    return text;
}
