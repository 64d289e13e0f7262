#pragma once

#include <QByteArray>
#include <QString>

// The RC4 key for a password: the first 16 bytes of the SHA-1 digest of the
// password's UTF-16LE text, of which only as many bytes are hashed as the
// password has characters (the 128-bit key rule, no salt).
QByteArray CipherKey(const QString &password);

// Enciphers or deciphers SourcePath into DestPath with RC4 under Password.
// RC4 is symmetric, so Encrypt only documents the caller's intent. The
// destination is replaced atomically: on any failure an existing destination
// keeps its old content. Throws std::runtime_error with the texts
// "Cannot open file "%s". %s" or "Cannot create file "%s". %s".
void CipherFile(const QString &SourcePath, const QString &DestPath, const QString &Password,
                bool Encrypt);
