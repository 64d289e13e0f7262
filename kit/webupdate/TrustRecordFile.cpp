// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TrustRecordFile.h"

#include "FileReplacement.h"
#include "KeyDocument.h"
#include "UpdateLog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Nothing when there is no file; its first limit + 1 bytes otherwise (none
// when it cannot be read, which its reader then refuses). A dangling link
// is a record that cannot be read, not a missing one.
std::optional<QByteArray> readIfThere(const QString &path, qint64 limit)
{
    if (path.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()))
        return std::nullopt;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(limit + 1) : QByteArray();
}

bool damaged(StoredTrust &stored, const QString &path, const QString &fault)
{
    stored.damaged = path;
    stored.fault = fault;
    return false;
}

// update-root, update-keys and update-serial as an earlier version wrote
// them: a root document and a key list without their signatures, and a
// serial without its signer.
bool readEarlierFiles(StoredTrust &stored, const TrustRecords &records)
{
    if (const auto bytes = readIfThere(records.root, KeyDocument::MaxSize)) {
        const Result<KeyDocument> root = KeyDocument::parse(KeyDocument::Kind::Root, *bytes);
        if (!root)
            return damaged(stored, records.root, root.error().english());
        stored.rootFloor = root->number;
        stored.fromEarlierFiles = true;
    }
    if (const auto bytes = readIfThere(records.keys, KeyDocument::MaxSize)) {
        const Result<KeyDocument> keys = KeyDocument::parse(KeyDocument::Kind::Keys, *bytes);
        if (!keys)
            return damaged(stored, records.keys, keys.error().english());
        stored.record.keys = TrustRecord::Signed{*bytes, {}};
        stored.fromEarlierFiles = true;
    }
    if (const auto bytes = readIfThere(records.serial, 64)) {
        static const QRegularExpression serial(QStringLiteral("\\A[0-9]{1,18}\\n?\\z"));
        if (!serial.match(QString::fromLatin1(*bytes)).hasMatch())
            return damaged(stored, records.serial, QStringLiteral("it is not one whole number"));
        stored.record.serial = bytes->trimmed().toULongLong();
        stored.fromEarlierFiles = true;
    }
    return true;
}

} // namespace

StoredTrust ReadTrustRecords(const TrustRecords &records)
{
    StoredTrust stored;
    if (records.state.isEmpty())
        return stored;
    const auto bytes = readIfThere(records.state, TrustRecord::MaxSize);
    if (!bytes) {
        readEarlierFiles(stored, records);
        return stored;
    }
    const Result<TrustRecord> record = TrustRecord::parse(*bytes);
    if (!record) {
        damaged(stored, records.state, record.error().english());
        return stored;
    }
    stored.record = *record;
    stored.stateBytes = *bytes;
    return stored;
}

Result<> WriteTrustState(const QString &path, const QByteArray &bytes)
{
    FileReplacement file(path);
    if (const Result<> opened = file.open(); !opened)
        return opened;
    if (const Result<> written = file.write(bytes.constData(), bytes.size()); !written)
        return written;
    return file.commit();
}

void RemoveEarlierTrustRecords(const TrustRecords &records)
{
    for (const QString &path : {records.root, records.keys, records.serial}) {
        QFile file(path);
        if (!path.isEmpty() && (file.exists() || QFileInfo(path).isSymLink()) && !file.remove())
            qCWarning(lcWebUpdate).noquote() << "the update trust is kept in" << records.state << "now, but" << path
                                             << "cannot be removed:" << file.errorString();
    }
}
