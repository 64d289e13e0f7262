// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// Detached Ed25519 signatures (libsodium). Keys and signatures are raw bytes;
// their text form in files is lower-case hexadecimal.
namespace Ed25519 {

constexpr int PublicKeySize = 32;
constexpr int SecretKeySize = 64;
constexpr int SignatureSize = 64;

struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};

// A key or signature written as hexadecimal digits (64 or 128), the form
// of every file that names one; empty for any other text.
QByteArray PublicKeyFromHex(QStringView text);
QByteArray SignatureFromHex(QStringView text);

// Each call initialises libsodium if needed; when that fails (no entropy
// source) generate and sign give empty results and verify gives false.
KeyPair generate();
// The public half of a secret key; empty for a secret key of the wrong size.
QByteArray publicKeyOf(const QByteArray &secretKey);
// Empty for a secret key of the wrong size.
QByteArray sign(QByteArrayView message, const QByteArray &secretKey);
// False for any key or signature of the wrong size.
bool verify(QByteArrayView message, const QByteArray &signature, const QByteArray &publicKey);

} // namespace Ed25519
