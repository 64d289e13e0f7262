// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CipherFile.h"

#include "FileReplacement.h"
#include "Rc4.h"
#include "RegularFileReader.h"
#include "SystemCause.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <cerrno>
#include <memory>

namespace {

// Large enough that system calls cost nothing beside the cipher, small
// enough to stay in the processor's cache.
constexpr qint64 BlockSize = 256 * 1024;

Failure fail(const Message &message, const QString &path, const Message &cause)
{
    return Failure(message.arg(QFileInfo(path).absoluteFilePath()).arg(cause));
}

Failure failToCreate(const QString &path, const Message &cause)
{
    return fail(Message("Cannot create file \"%1\". %2."), path, cause);
}

// A read-only destination is refused for every user, root included, as the
// read-only attribute is on the systems the protected files come from.
bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !info.isSymLink() && !(info.permissions() & anyWrite);
}

} // namespace

QByteArray CipherKey(const QString &password)
{
    const QByteArray utf16(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
    const QByteArray hashed = utf16.left(password.size());
    return QCryptographicHash::hash(hashed, QCryptographicHash::Sha1).left(16);
}

Result<> CipherFile(const QString &SourcePath, const QString &DestPath, const QString &Password, bool Encrypt,
                    FileReplacement::Durability durability)
{
    Q_UNUSED(Encrypt); // RC4: both directions produce the same bytes
    Rc4 cipher(CipherKey(Password));

    RegularFileReader source(SourcePath);
    if (const Result<> opened = source.open(); !opened)
        return fail(Message("Cannot open file \"%1\". %2."), SourcePath, opened.error());

    if (isReadOnlyFile(DestPath))
        return failToCreate(DestPath, SystemCause(EACCES));
    FileReplacement dest(DestPath, durability);
    if (const Result<> opened = dest.open(); !opened)
        return failToCreate(DestPath, opened.error());

    // Not zeroed: a small file touches only the pages it fills.
    const auto buffer = std::make_unique_for_overwrite<char[]>(BlockSize);
    for (;;) {
        const Result<qint64> read = source.read(buffer.get(), BlockSize);
        if (!read)
            return fail(Message("Cannot read file \"%1\". %2."), SourcePath, read.error());
        if (*read == 0)
            break;
        cipher.apply(buffer.get(), *read);
        if (const Result<> written = dest.write(buffer.get(), *read); !written)
            return failToCreate(DestPath, written.error());
    }
    if (const Result<> committed = dest.commit(); !committed)
        return failToCreate(DestPath, committed.error());
    return {};
}
