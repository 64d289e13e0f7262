#include "CipherFile.h"

#include "Rc4.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr qint64 ChunkSize = 512;

[[noreturn]] void fail(const char *pattern, const QString &path, const QString &cause)
{
    const QString text = QString::fromLatin1(pattern).arg(QFileInfo(path).absoluteFilePath(), cause);
    throw std::runtime_error(text.toStdString());
}

// A read-only destination is refused for every user, root included, as the
// read-only attribute is on the systems the protected files come from.
bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !(info.permissions() & anyWrite);
}

} // namespace

QByteArray CipherKey(const QString &password)
{
    const QByteArray utf16(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
    const QByteArray hashed = utf16.left(password.size());
    return QCryptographicHash::hash(hashed, QCryptographicHash::Sha1).left(16);
}

void CipherFile(const QString &SourcePath, const QString &DestPath, const QString &Password,
                bool Encrypt)
{
    Q_UNUSED(Encrypt); // RC4: both directions produce the same bytes
    Rc4 cipher(CipherKey(Password));

    QFile source(SourcePath);
    if (QFileInfo(SourcePath).isDir())
        fail(R"(Cannot open file "%1". %2)", SourcePath, QString::fromLocal8Bit(std::strerror(EISDIR)));
    if (!source.open(QIODevice::ReadOnly))
        fail(R"(Cannot open file "%1". %2)", SourcePath, source.errorString());

    if (isReadOnlyFile(DestPath))
        fail(R"(Cannot create file "%1". %2)", DestPath, QString::fromLocal8Bit(std::strerror(EACCES)));
    QSaveFile dest(DestPath);
    if (!dest.open(QIODevice::WriteOnly))
        fail(R"(Cannot create file "%1". %2)", DestPath, dest.errorString());

    char buffer[ChunkSize];
    while (source.pos() < source.size()) {
        const qint64 read = source.read(buffer, ChunkSize);
        if (read <= 0)
            fail(R"(Cannot open file "%1". %2)", SourcePath, source.errorString());
        cipher.apply(buffer, read);
        if (dest.write(buffer, read) != read)
            fail(R"(Cannot create file "%1". %2)", DestPath, dest.errorString());
    }
    if (!dest.commit())
        fail(R"(Cannot create file "%1". %2)", DestPath, dest.errorString());
}
