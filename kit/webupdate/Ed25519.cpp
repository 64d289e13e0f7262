// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Ed25519.h"

#include <sodium.h>

#include <algorithm>

namespace Ed25519 {

static_assert(PublicKeySize == crypto_sign_PUBLICKEYBYTES);
static_assert(SecretKeySize == crypto_sign_SECRETKEYBYTES);
static_assert(SignatureSize == crypto_sign_BYTES);

namespace {

const auto *bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char *>(view.data());
}
auto *bytes(QByteArray &array)
{
    return reinterpret_cast<unsigned char *>(array.data());
}

QByteArray fromHex(QStringView text, int size)
{
    const auto isHex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    const bool hex = text.size() == 2 * size && std::all_of(text.begin(), text.end(), isHex);
    return hex ? QByteArray::fromHex(text.toLatin1()) : QByteArray();
}

bool ready()
{
    return sodium_init() >= 0;
}

} // namespace

KeyPair generate()
{
    if (!ready())
        return {};
    KeyPair pair{QByteArray(PublicKeySize, Qt::Uninitialized), QByteArray(SecretKeySize, Qt::Uninitialized)};
    crypto_sign_keypair(bytes(pair.publicKey), bytes(pair.secretKey));
    return pair;
}

QByteArray publicKeyOf(const QByteArray &secretKey)
{
    if (secretKey.size() != SecretKeySize || !ready())
        return {};
    QByteArray publicKey(PublicKeySize, Qt::Uninitialized);
    crypto_sign_ed25519_sk_to_pk(bytes(publicKey), reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return publicKey;
}

QByteArray sign(QByteArrayView message, const QByteArray &secretKey)
{
    if (secretKey.size() != SecretKeySize || !ready())
        return {};
    QByteArray signature(SignatureSize, Qt::Uninitialized);
    crypto_sign_detached(bytes(signature), nullptr, bytes(message), size_t(message.size()), bytes(secretKey));
    return signature;
}

bool verify(QByteArrayView message, const QByteArray &signature, const QByteArray &publicKey)
{
    return ready() && signature.size() == SignatureSize && publicKey.size() == PublicKeySize
        && crypto_sign_verify_detached(bytes(signature), bytes(message), size_t(message.size()), bytes(publicKey)) == 0;
}

QByteArray PublicKeyFromHex(QStringView text)
{
    return fromHex(text, PublicKeySize);
}

QByteArray SignatureFromHex(QStringView text)
{
    return fromHex(text, SignatureSize);
}

} // namespace Ed25519
