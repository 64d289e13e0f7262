// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ControlFile.h"
#include "KeyDocument.h"
#include "TrustRecordFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The root an installation is configured to trust: its keys, how many of
// them must sign, and the number of the root document they are.
struct TrustedRoot
{
    QList<QByteArray> keys; // 32 raw bytes each; none: nothing is trusted
    int threshold = 1;
    quint64 number = 1;
};

// What a control file must be meant for: the product and channel, and the
// only files a release may name.
struct TrustScope
{
    QString product;
    QString channel;
    QStringList releaseFiles;
};

// Why a step of the trust chain was not taken.
struct TrustRefusal
{
    enum class Kind {
        Unusable, // it does not carry the signatures it needs, or cannot be read: as if nothing came
        Refused,  // it is signed, but must not be followed
        Damaged,  // what was remembered cannot be read: no replay could be told
    };
    Kind kind;
    QString reason; // English, for the log
};

// Every check of the trust chain in one place, and what the installation
// remembers of it as one state (CONTROL-FILE.md, "Trust"): from the
// configured or remembered root, through newer root documents and the key
// list, to the control file and the release key that signed it. The caller
// only fetches. What each step accepts is written at once, the whole state
// in one replacement, so a kill leaves it as it was before or after the
// step, never half. Numbers never go back, except as TUF recovers from a
// stolen key: a key list the root no longer signs is forgotten, and so is
// a serial whose release key the new key list no longer names.
class UpdateTrust
{
public:
    UpdateTrust(const TrustedRoot &configured, const TrustRecords &records, const TrustScope &scope,
                const QDateTime &now);

    // Reads what was remembered; refuses (Damaged) when it cannot be read
    // or a remembered root does not hold by its own signatures.
    [[nodiscard]] std::optional<TrustRefusal> load();
    // After a Damaged refusal: the record at fault.
    QString damagedRecord() const { return m_damagedRecord; }
    quint64 rootNumber() const { return m_root.number; }
    // Root document rootNumber() + 1 and its signature file.
    [[nodiscard]] std::optional<TrustRefusal> acceptRoot(const QByteArray &bytes, const QByteArray &signatures);
    // Once no newer root is offered: the root reached must not have expired,
    // nor be older than one accepted before.
    [[nodiscard]] std::optional<TrustRefusal> checkRootCurrent() const;
    [[nodiscard]] std::optional<TrustRefusal> acceptKeyList(const QByteArray &bytes, const QByteArray &signatures);
    // The control file, signed by a release key of the key list accepted in
    // this check; then control() and controlSigner() tell what it is.
    [[nodiscard]] std::optional<TrustRefusal> acceptControl(const QString &name, const QByteArray &bytes,
                                                            const QByteArray &signatures);
    const std::optional<ControlFile> &control() const { return m_control; }
    QByteArray controlSigner() const { return m_controlSigner; }

private:
    // Refuses unless a threshold of keys signed document as kind and name;
    // whose names those keys for the log.
    std::optional<TrustRefusal> acceptSigned(SignedKind kind, const QString &name, const TrustRecord::Signed &document,
                                             const QList<QByteArray> &keys, int threshold, const QString &whose) const;
    std::optional<TrustRefusal> loadRoot();
    void forgetKeyListTheRootDoesNotSign();
    void forgetSerialOfDroppedKey(const QList<QByteArray> &listed);
    void save();

    TrustedRoot m_root;
    std::optional<QDateTime> m_rootExpires; // a root document's; the configured root never expires
    TrustRecords m_records;
    TrustScope m_scope;
    QDateTime m_now;

    TrustRecord m_state; // as it is written
    QByteArray m_saved;  // as it was last read or written
    std::optional<KeyDocument> m_keyList;
    QList<QByteArray> m_keysBefore; // of the key list held when the check began
    bool m_keyListAccepted = false;
    bool m_fromEarlierFiles = false;
    quint64 m_rootFloor = 0;
    QString m_damagedRecord;
    std::optional<ControlFile> m_control;
    QByteArray m_controlSigner;
};
