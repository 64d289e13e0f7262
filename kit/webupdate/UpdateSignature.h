// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// What a signature says it signs. Every signature of the update server is
// made over a context that names the kind, the file's name and its size
// (CONTROL-FILE.md, "Typed signatures"), so that nothing signed as one kind
// or one file holds as another.
enum class SignedKind { Root, Keys, Control, File, WhatsNew, Eula };

namespace UpdateSignature {

// The bytes that are signed: "quillora-update-v1\0KIND\0NAME\0SIZE\0" and
// the SHA-256 digest of the content.
QByteArray Context(SignedKind kind, const QString &name, QByteArrayView bytes);
QByteArray Sign(SignedKind kind, const QString &name, QByteArrayView bytes, const QByteArray &secretKey);
bool Verify(SignedKind kind, const QString &name, QByteArrayView bytes, const QByteArray &signature,
            const QByteArray &publicKey);

// One line of a signature file: who signed, and the signature.
struct Line
{
    QByteArray key;
    QByteArray signature;
};
constexpr int MaxLines = 16;
// "<64 hex> <128 hex>" and a line end, MaxLines times.
constexpr qint64 FileLimit = MaxLines * (64 + 1 + 128 + 2);

[[nodiscard]] Result<QList<Line>> ReadLines(const QByteArray &text);
QByteArray WriteLines(const QList<Line> &lines);

// The keys among trusted that signed bytes as kind and name, each once.
QList<QByteArray> Signers(SignedKind kind, const QString &name, QByteArrayView bytes, const QList<Line> &lines,
                          const QList<QByteArray> &trusted);

} // namespace UpdateSignature
