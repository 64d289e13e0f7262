// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "KeyDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The root an installation is configured to trust: its keys, how many of
// them must sign, and the number of the root document they are.
struct TrustedRoot
{
    QList<QByteArray> keys; // 32 raw bytes each; none: nothing is trusted
    int threshold = 1;
    quint64 number = 1;
};

// Where an installation remembers what it has accepted (CONTROL-FILE.md,
// "State of an installation"). An empty path remembers nothing.
struct TrustRecords
{
    QString root;   // the newest root document accepted
    QString keys;   // the newest key list accepted
    QString serial; // the highest control-file serial accepted
};

// Why a document of the trust chain was not taken: it does not carry the
// signatures it needs, or it is signed but must not be followed.
struct TrustRefusal
{
    enum class Kind { NotSigned, Refused };
    Kind kind;
    QString reason; // English, for the log
};

// The trust chain of one check: from the configured or remembered root,
// through newer root documents and the key list, to the key that signed the
// control file. Accepted documents are remembered at once; numbers never go
// back, except that a root that drops a root key forgets the remembered key
// list, and a key list that drops a release key forgets the remembered
// serial (recovery from a stolen key's fast-forward).
class UpdateTrust
{
public:
    UpdateTrust(const TrustedRoot &configured, const TrustRecords &records, const QString &product,
                const QDateTime &now);

    // Reads what was remembered; refuses when a record is damaged.
    [[nodiscard]] std::optional<TrustRefusal> load();
    quint64 rootNumber() const { return m_root.number; }
    // Root document rootNumber() + 1 and its signature file.
    [[nodiscard]] std::optional<TrustRefusal> acceptRoot(const QByteArray &bytes, const QByteArray &signatures);
    // Once no newer root is offered: the root reached must not have expired.
    [[nodiscard]] std::optional<TrustRefusal> checkRootCurrent() const;
    [[nodiscard]] std::optional<TrustRefusal> acceptKeyList(const QByteArray &bytes, const QByteArray &signatures);
    // The release key of the accepted key list that signed the control
    // file; nothing when none did.
    std::optional<QByteArray> controlSigner(const QString &name, const QByteArray &bytes,
                                            const QByteArray &signatures) const;

private:
    std::optional<TrustRefusal> checkSignedByRoot(SignedKind kind, const QString &name, const QByteArray &bytes,
                                                  const QList<UpdateSignature::Line> &lines) const;
    std::optional<TrustRefusal> loadRecord(const QString &path, KeyDocument::Kind kind,
                                           std::optional<KeyDocument> &document) const;
    void remember(const QString &path, const QByteArray &bytes) const;
    void forget(const QString &path, const QString &what) const;

    TrustedRoot m_root;
    std::optional<QDateTime> m_rootExpires; // a root document's; the configured root never expires
    TrustRecords m_records;
    QString m_product;
    QDateTime m_now;
    std::optional<KeyDocument> m_keyList; // remembered, then accepted
    bool m_keyListAccepted = false;
};
