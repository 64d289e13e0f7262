// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateSignature.h"

#include "Ed25519.h"

#include <QCryptographicHash>

namespace UpdateSignature {

namespace {

QByteArray kindName(SignedKind kind)
{
    switch (kind) {
    case SignedKind::Root: return "root";
    case SignedKind::Keys: return "keys";
    case SignedKind::Control: return "control";
    case SignedKind::File: return "file";
    case SignedKind::WhatsNew: return "whatsnew";
    case SignedKind::Eula: return "eula";
    }
    Q_UNREACHABLE();
}

} // namespace

QByteArray Context(SignedKind kind, const QString &name, QByteArrayView bytes)
{
    QByteArray context = QByteArrayLiteral("quillora-update-v1");
    context += '\0' + kindName(kind) + '\0' + name.toUtf8() + '\0' + QByteArray::number(bytes.size()) + '\0';
    return context + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray Sign(SignedKind kind, const QString &name, QByteArrayView bytes, const QByteArray &secretKey)
{
    return Ed25519::sign(Context(kind, name, bytes), secretKey);
}

bool Verify(SignedKind kind, const QString &name, QByteArrayView bytes, const QByteArray &signature,
            const QByteArray &publicKey)
{
    return Ed25519::verify(Context(kind, name, bytes), signature, publicKey);
}

Result<QList<Line>> ReadLines(const QByteArray &text)
{
    QList<Line> lines;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromLatin1(raw.trimmed());
        if (line.isEmpty())
            continue;
        const auto blank = line.indexOf(u' ');
        const QByteArray key = blank < 0 ? QByteArray() : Ed25519::PublicKeyFromHex(QStringView(line).left(blank));
        const QByteArray signature = blank < 0 ? QByteArray()
                                               : Ed25519::SignatureFromHex(QStringView(line).mid(blank + 1));
        if (key.isEmpty() || signature.isEmpty())
            return Failure(Message::Verbatim(QStringLiteral("a signature line is not a key and a signature "
                                                            "(64 and 128 hexadecimal digits)")));
        if (lines.size() == MaxLines)
            return Failure(Message::Verbatim(QStringLiteral("more than %1 signatures").arg(MaxLines)));
        lines.append({key, signature});
    }
    return lines;
}

QByteArray WriteLines(const QList<Line> &lines)
{
    QByteArray text;
    for (const Line &line : lines)
        text += line.key.toHex() + ' ' + line.signature.toHex() + '\n';
    return text;
}

QList<QByteArray> Signers(SignedKind kind, const QString &name, QByteArrayView bytes, const QList<Line> &lines,
                          const QList<QByteArray> &trusted)
{
    const QByteArray context = Context(kind, name, bytes);
    QList<QByteArray> signers;
    for (const Line &line : lines)
        if (trusted.contains(line.key) && !signers.contains(line.key)
            && Ed25519::verify(context, line.signature, line.key))
            signers << line.key;
    return signers;
}

} // namespace UpdateSignature
