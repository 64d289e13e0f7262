// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QByteArray>

#include <optional>

// What an installation remembers of the update trust chain (CONTROL-FILE.md,
// "State of an installation"), kept as one record so that what one check
// learns is written whole or not at all: the newest root document and key
// list accepted, each with its signature file as fetched, and the highest
// control-file serial with the release key that signed it.
struct TrustRecord
{
    // A document as the server served it, and its signature file.
    struct Signed
    {
        QByteArray bytes;
        QByteArray signatures;
    };
    static constexpr qint64 MaxSize = 512 * 1024;

    std::optional<Signed> root; // none: the configured root is the newest
    std::optional<Signed> keys; // none: no key list accepted yet
    quint64 serial = 0;
    // Empty when not known: a serial remembered by an earlier version,
    // which kept no signer. A key list kept by one has no signatures.
    QByteArray serialSigner;

    // Fails, saying why in one sentence, unless bytes are a record as
    // toBytes() writes it.
    [[nodiscard]] static Result<TrustRecord> parse(const QByteArray &bytes);
    QByteArray toBytes() const;
};
