// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"
#include "UpdateSignature.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A signed list of keys on the update server (CONTROL-FILE.md, "Trust"):
// a root document "root-N.txt", which names the root's keys and threshold
// from its number on, or the key list "TestWU.KEYS", which names the release
// keys. Both are numbered, dated and expiring.
struct KeyDocument
{
    enum class Kind { Root, Keys };
    static constexpr int MaxKeys = 16;
    static constexpr qint64 MaxSize = 64 * 1024;
    // A key list is believed for at most a year after it was signed.
    static constexpr int MaxKeyListDays = 365;
    static inline const QString KeyListName = QStringLiteral("TestWU.KEYS");

    Kind kind = Kind::Keys;
    QString product;
    quint64 number = 0;
    QDateTime signedAt; // UTC, to the second
    QDateTime expires;  // UTC, to the second
    QList<QByteArray> keys;
    int threshold = 1; // how many of the keys must sign; always 1 for a key list

    // "root-N.txt" or "TestWU.KEYS".
    QString fileName() const;
    static QString RootFileName(quint64 number);
    // "root document 2", "the key list 7": for the log.
    QString description() const;
    SignedKind signedKind() const { return kind == Kind::Root ? SignedKind::Root : SignedKind::Keys; }

    // Fails with one sentence that names the first fault.
    [[nodiscard]] static Result<KeyDocument> parse(Kind kind, const QByteArray &bytes);
    QByteArray toBytes() const;
    // Fails, saying why, unless the document is for product, not signed
    // after now, and (a key list) valid for at most a year. Whether it has
    // expired is the caller's question: a root document that a newer one
    // replaces may have.
    [[nodiscard]] Result<> checkFor(const QString &wantedProduct, const QDateTime &now) const;
    [[nodiscard]] Result<> checkNotExpired(const QDateTime &now) const;
};
