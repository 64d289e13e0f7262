// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "FileReplacement.h"
#include "Result.h"

#include <QByteArray>
#include <QString>

// The RC4 key for a password: the first 16 bytes of the SHA-1 digest of the
// password's UTF-16LE text, of which only as many bytes are hashed as the
// password has characters (the 128-bit key rule, no salt).
QByteArray CipherKey(const QString &password);

// Enciphers or deciphers SourcePath into DestPath with RC4 under Password,
// streamed in large blocks at constant memory. RC4 is symmetric, so Encrypt
// only documents the caller's intent. The source must be a regular file. The
// destination is replaced whole or not at all (see FileReplacement): on any
// failure, a full disk included, an existing destination keeps its old
// content. Fails with the texts "Cannot open file "%s". %s", "Cannot read
// file "%s". %s" or "Cannot create file "%s". %s", the second %s being the
// cause. A working copy is not synced to the disk (see FileReplacement).
[[nodiscard]] Result<> CipherFile(const QString &SourcePath, const QString &DestPath, const QString &Password,
                                  bool Encrypt,
                                  FileReplacement::Durability durability = FileReplacement::Durability::Synced);
