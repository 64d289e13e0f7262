// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateTrust.h"

#include "UpdateLog.h"

#include <algorithm>

namespace {

TrustRefusal unusable(const QString &reason)
{
    return {TrustRefusal::Kind::Unusable, reason};
}

TrustRefusal refused(const QString &reason)
{
    return {TrustRefusal::Kind::Refused, reason};
}

bool dropsAny(const QList<QByteArray> &before, const QList<QByteArray> &after)
{
    return std::any_of(before.begin(), before.end(), [&](const QByteArray &key) { return !after.contains(key); });
}

QList<QByteArray> signersOf(SignedKind kind, const QString &name, const TrustRecord::Signed &document,
                            const QList<QByteArray> &keys)
{
    const Result<QList<UpdateSignature::Line>> lines = UpdateSignature::ReadLines(document.signatures);
    return lines ? UpdateSignature::Signers(kind, name, document.bytes, *lines, keys) : QList<QByteArray>();
}

} // namespace

UpdateTrust::UpdateTrust(const TrustedRoot &configured, const TrustRecords &records, const TrustScope &scope,
                         const QDateTime &now)
    : m_root(configured)
    , m_records(records)
    , m_scope(scope)
    , m_now(now)
{
}

std::optional<TrustRefusal> UpdateTrust::acceptSigned(SignedKind kind, const QString &name,
                                                      const TrustRecord::Signed &document,
                                                      const QList<QByteArray> &keys, int threshold,
                                                      const QString &whose) const
{
    const Result<QList<UpdateSignature::Line>> lines = UpdateSignature::ReadLines(document.signatures);
    if (!lines)
        return unusable(QStringLiteral("%1.sig cannot be read: %2").arg(name, lines.error().english()));
    const auto signers = UpdateSignature::Signers(kind, name, document.bytes, *lines, keys).size();
    if (signers < threshold)
        return unusable(
            QStringLiteral("%1 is signed by %2 of %3, %4 are needed").arg(name).arg(signers).arg(whose).arg(threshold));
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::load()
{
    const StoredTrust stored = ReadTrustRecords(m_records);
    const auto damaged = [this](const QString &record, const QString &fault) {
        m_damagedRecord = record;
        return TrustRefusal{TrustRefusal::Kind::Damaged,
                            QStringLiteral("%1 does not hold what this installation accepted before (%2), so "
                                           "nothing newer can be told from a replay; no update is taken until it "
                                           "is repaired or removed")
                                .arg(record, fault)};
    };
    if (!stored.damaged.isEmpty())
        return damaged(stored.damaged, stored.fault);
    m_state = stored.record;
    m_saved = stored.stateBytes;
    m_fromEarlierFiles = stored.fromEarlierFiles;
    m_rootFloor = stored.rootFloor;
    if (const auto fault = loadRoot())
        return damaged(m_records.state, fault->reason);
    if (m_state.keys) {
        const Result<KeyDocument> keys = KeyDocument::parse(KeyDocument::Kind::Keys, m_state.keys->bytes);
        if (!keys)
            return damaged(m_records.state, keys.error().english());
        m_keyList = *keys;
        m_keysBefore = keys->keys;
    }
    forgetKeyListTheRootDoesNotSign();
    return std::nullopt;
}

// A remembered root must hold by its own signatures, as TUF checks the
// trusted root: an edited record then refuses rather than widens trust.
// A root set by hand with a number at least as high outranks it.
std::optional<TrustRefusal> UpdateTrust::loadRoot()
{
    if (!m_state.root)
        return std::nullopt;
    const Result<KeyDocument> root = KeyDocument::parse(KeyDocument::Kind::Root, m_state.root->bytes);
    if (!root)
        return refused(root.error().english());
    if (const auto unsigned_ = acceptSigned(SignedKind::Root, root->fileName(), *m_state.root, root->keys,
                                            root->threshold, QStringLiteral("its own keys")))
        return unsigned_;
    if (root->number <= m_root.number) {
        m_state.root.reset();
        return std::nullopt;
    }
    m_root = {root->keys, root->threshold, root->number};
    m_rootExpires = root->expires;
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::acceptRoot(const QByteArray &bytes, const QByteArray &signatures)
{
    const quint64 number = m_root.number + 1;
    const QString name = KeyDocument::RootFileName(number);
    const TrustRecord::Signed fetched{bytes, signatures};
    if (const auto unsigned_ = acceptSigned(SignedKind::Root, name, fetched, m_root.keys, m_root.threshold,
                                            QStringLiteral("root %1's keys").arg(m_root.number)))
        return unsigned_;
    const Result<KeyDocument> document = KeyDocument::parse(KeyDocument::Kind::Root, bytes);
    if (!document)
        return refused(QStringLiteral("%1 cannot be read: %2").arg(name, document.error().english()));
    if (document->number != number)
        return refused(QStringLiteral("%1 says it is root document %2").arg(name).arg(document->number));
    if (const Result<> meant = document->checkFor(m_scope.product, m_now); !meant)
        return refused(meant.error().english());
    if (const auto unsigned_ = acceptSigned(SignedKind::Root, name, fetched, document->keys, document->threshold,
                                            QStringLiteral("its own keys")))
        return unsigned_;
    qCInfo(lcWebUpdate).noquote() << "accepted root document" << number;
    m_root = {document->keys, document->threshold, number};
    m_rootExpires = document->expires;
    m_state.root = fetched;
    forgetKeyListTheRootDoesNotSign();
    save();
    return std::nullopt;
}

std::optional<TrustRefusal> UpdateTrust::checkRootCurrent() const
{
    if (m_root.number < m_rootFloor)
        return refused(QStringLiteral("root document %1 was accepted before, but the server leads only to root %2")
                           .arg(m_rootFloor)
                           .arg(m_root.number));
    if (m_rootExpires && *m_rootExpires <= m_now)
        return refused(QStringLiteral("root document %1 expired at %2, and the server offers no newer one")
                           .arg(m_root.number)
                           .arg(m_rootExpires->toString(Qt::ISODate)));
    return std::nullopt;
}

// A key list is remembered only while the trusted root signs it: once a
// new root (or a root set by hand) no longer does, its number is forgotten,
// which recovers from a number pushed up with root keys since replaced. A
// list that the new root's keys signed stays, so an older one cannot come
// back with it. A list kept by an earlier version has no signatures and
// stays until the server's list replaces it.
void UpdateTrust::forgetKeyListTheRootDoesNotSign()
{
    if (!m_keyList || m_state.keys->signatures.isEmpty()
        || !acceptSigned(SignedKind::Keys, KeyDocument::KeyListName, *m_state.keys, m_root.keys, m_root.threshold, {}))
        return;
    qCInfo(lcWebUpdate).noquote() << "root" << m_root.number << "does not sign the key list" << m_keyList->number
                                  << "remembered: its number is forgotten";
    m_state.keys.reset();
    m_keyList.reset();
}

std::optional<TrustRefusal> UpdateTrust::acceptKeyList(const QByteArray &bytes, const QByteArray &signatures)
{
    const QString name = KeyDocument::KeyListName;
    const TrustRecord::Signed fetched{bytes, signatures};
    if (const auto unsigned_ = acceptSigned(SignedKind::Keys, name, fetched, m_root.keys, m_root.threshold,
                                            QStringLiteral("root %1's keys").arg(m_root.number)))
        return unsigned_;
    const Result<KeyDocument> document = KeyDocument::parse(KeyDocument::Kind::Keys, bytes);
    if (!document)
        return refused(QStringLiteral("%1 cannot be read: %2").arg(name, document.error().english()));
    if (const Result<> meant = document->checkFor(m_scope.product, m_now); !meant)
        return refused(meant.error().english());
    if (const Result<> current = document->checkNotExpired(m_now); !current)
        return refused(current.error().english());
    const quint64 accepted = m_keyList ? m_keyList->number : 0;
    if (document->number < accepted)
        return refused(QStringLiteral("the key list's number %1 is below %2, already accepted")
                           .arg(document->number)
                           .arg(accepted));
    // Every change of the list gets a new number: the same number with
    // other keys is not the list accepted before.
    if (m_keyList && document->number == accepted && bytes != m_state.keys->bytes)
        return refused(
            QStringLiteral("%1 is numbered %2 but is not the key list %2 accepted before").arg(name).arg(accepted));
    if (document->number > accepted)
        forgetSerialOfDroppedKey(document->keys);
    m_state.keys = fetched;
    m_keyList = *document;
    m_keyListAccepted = true;
    save();
    return std::nullopt;
}

// A serial goes with the release key that signed it, so that a number
// pushed up with a stolen key does not outlive the key's revocation, while
// revoking another key lets no older control file be replayed. A serial of
// an earlier version, whose signer is not known, goes when the new list
// drops any key of the one held when this check began.
void UpdateTrust::forgetSerialOfDroppedKey(const QList<QByteArray> &listed)
{
    const bool dropped = m_state.serialSigner.isEmpty() ? dropsAny(m_keysBefore, listed)
                                                        : !listed.contains(m_state.serialSigner);
    if (m_state.serial == 0 || !dropped)
        return;
    qCInfo(lcWebUpdate).noquote() << "the release key that signed serial" << m_state.serial
                                  << "is no longer listed: the serial is forgotten";
    m_state.serial = 0;
    m_state.serialSigner.clear();
}

std::optional<TrustRefusal> UpdateTrust::acceptControl(const QString &name, const QByteArray &bytes,
                                                       const QByteArray &signatures)
{
    if (!m_keyListAccepted)
        return unusable(QStringLiteral("no key list was accepted in this check"));
    const TrustRecord::Signed fetched{bytes, signatures};
    const QList<QByteArray> signers = signersOf(SignedKind::Control, name, fetched, m_keyList->keys);
    if (signers.isEmpty())
        return unusable(QStringLiteral("the control file is not signed by a release key of the key list"));
    const Result<ControlFile> control = ControlFile::parse(bytes);
    if (!control)
        return unusable(QStringLiteral("the control file cannot be read: ") + control.error().english());
    if (const Result<> meant = control->checkFor(m_scope.product, m_scope.channel, m_now); !meant)
        return refused(meant.error().english());
    if (control->serial < m_state.serial)
        return refused(QStringLiteral("the control file's serial %1 is older than %2, already accepted")
                           .arg(control->serial)
                           .arg(m_state.serial));
    for (const AnnouncedFile &file : control->files)
        if (!m_scope.releaseFiles.contains(file.name))
            return refused(QStringLiteral("%1 is not a file of the program").arg(file.name));
    m_state.serial = control->serial;
    m_state.serialSigner = signers.first();
    m_control = *control;
    m_controlSigner = signers.first();
    save();
    return std::nullopt;
}

void UpdateTrust::save()
{
    // An earlier version's root is believed again only once the walk has
    // reached it with signatures; until then its files stay as they are.
    if (m_records.state.isEmpty() || m_root.number < m_rootFloor)
        return;
    const QByteArray bytes = m_state.toBytes();
    if (bytes == m_saved)
        return;
    // Not remembering only weakens the rollback guard until the next check;
    // it never stops the update.
    if (const Result<> written = WriteTrustState(m_records.state, bytes); !written) {
        qCWarning(lcWebUpdate).noquote() << "cannot remember the update trust in" << m_records.state << "-"
                                         << written.error().english();
        return;
    }
    m_saved = bytes;
    if (m_fromEarlierFiles)
        RemoveEarlierTrustRecords(m_records);
    m_fromEarlierFiles = false;
}
