// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateTrust.h"

#include "UpdateLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

TrustRefusal notSigned(const QString &reason)
{
    return {TrustRefusal::Kind::NotSigned, reason};
}

TrustRefusal refused(const QString &reason)
{
    return {TrustRefusal::Kind::Refused, reason};
}

bool dropsAny(const QList<QByteArray> &before, const QList<QByteArray> &after)
{
    return std::any_of(before.begin(), before.end(), [&](const QByteArray &key) { return !after.contains(key); });
}

} // namespace

UpdateTrust::UpdateTrust(const TrustedRoot &configured, const TrustRecords &records, const QString &product,
                         const QDateTime &now)
    : m_root(configured)
    , m_records(records)
    , m_product(product)
    , m_now(now)
{
}

std::optional<TrustRefusal> UpdateTrust::loadRecord(const QString &path, KeyDocument::Kind kind,
                                                    std::optional<KeyDocument> &document) const
{
    QFile file(path);
    if (path.isEmpty() || (!file.exists() && !QFileInfo(path).isSymLink()))
        return std::nullopt; // nothing accepted yet
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(KeyDocument::MaxSize + 1) : QByteArray();
    const Result<KeyDocument> read = KeyDocument::parse(kind, bytes);
    if (!read)
        return refused(
            QStringLiteral("%1 does not hold the %2 accepted before (%3), so no newer one can be told "
                           "from an older one; no update is taken until it is repaired or removed")
                .arg(path,
                     kind == KeyDocument::Kind::Root ? QStringLiteral("root document") : QStringLiteral("key list"),
                     read.error().english()));
    document = *read;
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::load()
{
    std::optional<KeyDocument> root;
    if (auto fault = loadRecord(m_records.root, KeyDocument::Kind::Root, root))
        return fault;
    // A root set by hand with a number at least as high outranks the one
    // remembered.
    if (root && root->number > m_root.number) {
        m_root = {root->keys, root->threshold, root->number};
        m_rootExpires = root->expires;
    }
    return loadRecord(m_records.keys, KeyDocument::Kind::Keys, m_keyList);
}

// A root document or key list must carry the signatures of a threshold of
// the root trusted so far.
std::optional<TrustRefusal> UpdateTrust::checkSignedByRoot(SignedKind kind, const QString &name,
                                                           const QByteArray &bytes,
                                                           const QList<UpdateSignature::Line> &lines) const
{
    const auto signers = UpdateSignature::Signers(kind, name, bytes, lines, m_root.keys).size();
    if (signers < m_root.threshold)
        return notSigned(QStringLiteral("%1 is signed by %2 of root %3's keys, %4 are needed")
                             .arg(name)
                             .arg(signers)
                             .arg(m_root.number)
                             .arg(m_root.threshold));
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::acceptRoot(const QByteArray &bytes, const QByteArray &signatures)
{
    const quint64 number = m_root.number + 1;
    const QString name = KeyDocument::RootFileName(number);
    const Result<QList<UpdateSignature::Line>> lines = UpdateSignature::ReadLines(signatures);
    if (!lines)
        return notSigned(QStringLiteral("%1.sig cannot be read: %2").arg(name, lines.error().english()));
    if (const auto unsigned_ = checkSignedByRoot(SignedKind::Root, name, bytes, *lines))
        return unsigned_;
    const Result<KeyDocument> document = KeyDocument::parse(KeyDocument::Kind::Root, bytes);
    if (!document)
        return refused(QStringLiteral("%1 cannot be read: %2").arg(name, document.error().english()));
    if (document->number != number)
        return refused(QStringLiteral("%1 says it is root document %2").arg(name).arg(document->number));
    if (const Result<> meant = document->checkFor(m_product, m_now); !meant)
        return refused(meant.error().english());
    const auto byNew = UpdateSignature::Signers(SignedKind::Root, name, bytes, *lines, document->keys).size();
    if (byNew < document->threshold)
        return notSigned(QStringLiteral("%1 is signed by %2 of its own keys, %3 are needed")
                             .arg(name)
                             .arg(byNew)
                             .arg(document->threshold));
    remember(m_records.root, bytes);
    if (dropsAny(m_root.keys, document->keys) && m_keyList) {
        forget(m_records.keys, QStringLiteral("the key list number"));
        m_keyList.reset();
    }
    qCInfo(lcWebUpdate).noquote() << "accepted root document" << number;
    m_root = {document->keys, document->threshold, number};
    m_rootExpires = document->expires;
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::checkRootCurrent() const
{
    if (m_rootExpires && *m_rootExpires <= m_now)
        return refused(QStringLiteral("root document %1 expired at %2, and the server offers no newer one")
                           .arg(m_root.number)
                           .arg(m_rootExpires->toString(Qt::ISODate)));
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::acceptKeyList(const QByteArray &bytes, const QByteArray &signatures)
{
    const QString name = KeyDocument::KeyListName;
    const Result<QList<UpdateSignature::Line>> lines = UpdateSignature::ReadLines(signatures);
    if (!lines)
        return notSigned(QStringLiteral("%1.sig cannot be read: %2").arg(name, lines.error().english()));
    if (const auto unsigned_ = checkSignedByRoot(SignedKind::Keys, name, bytes, *lines))
        return unsigned_;
    const Result<KeyDocument> document = KeyDocument::parse(KeyDocument::Kind::Keys, bytes);
    if (!document)
        return refused(QStringLiteral("%1 cannot be read: %2").arg(name, document.error().english()));
    if (const Result<> meant = document->checkFor(m_product, m_now); !meant)
        return refused(meant.error().english());
    if (const Result<> current = document->checkNotExpired(m_now); !current)
        return refused(current.error().english());
    const quint64 accepted = m_keyList ? m_keyList->number : 0;
    if (document->number < accepted)
        return refused(QStringLiteral("the key list's number %1 is below %2, already accepted")
                           .arg(document->number)
                           .arg(accepted));
    if (document->number > accepted) {
        remember(m_records.keys, bytes);
        if (m_keyList && dropsAny(m_keyList->keys, document->keys))
            forget(m_records.serial, QStringLiteral("the control-file serial"));
    }
    m_keyList = *document;
    m_keyListAccepted = true;
    return std::nullopt;
}

std::optional<QByteArray> UpdateTrust::controlSigner(const QString &name, const QByteArray &bytes,
                                                     const QByteArray &signatures) const
{
    const Result<QList<UpdateSignature::Line>> lines = UpdateSignature::ReadLines(signatures);
    if (!m_keyListAccepted || !lines)
        return std::nullopt;
    const QList<QByteArray> signers = UpdateSignature::Signers(SignedKind::Control, name, bytes, *lines,
                                                               m_keyList->keys);
    if (signers.isEmpty())
        return std::nullopt;
    return signers.first();
}

void UpdateTrust::remember(const QString &path, const QByteArray &bytes) const
{
    if (path.isEmpty())
        return;
    // Not remembering only weakens the rollback guard until the next check;
    // it never stops the update.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(lcWebUpdate).noquote() << "cannot remember" << path << "-" << file.errorString();
}

void UpdateTrust::forget(const QString &path, const QString &what) const
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    if (QFile::remove(path))
        qCInfo(lcWebUpdate).noquote() << "a key was dropped:" << what << "remembered in" << path << "is forgotten";
    else
        qCWarning(lcWebUpdate).noquote() << "a key was dropped, but" << path << "cannot be removed";
}
