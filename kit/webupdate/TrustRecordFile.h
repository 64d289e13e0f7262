// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"
#include "TrustRecord.h"

#include <QString>

// Where an installation remembers what it has accepted. An empty state
// path remembers nothing.
struct TrustRecords
{
    QString state; // the one record, "update-trust"
    // The three records of earlier versions, read once when the state does
    // not exist yet, and removed once it is written.
    QString root;
    QString keys;
    QString serial;
};

// What was remembered, as read from the installation's files.
struct StoredTrust
{
    TrustRecord record;
    QByteArray stateBytes; // the state file as read; empty when there is none
    // From the files of an earlier version: the number of the root document
    // it had accepted, which the walk must reach again, since that version
    // kept no signatures of it.
    bool fromEarlierFiles = false;
    quint64 rootFloor = 0;
    // The record that cannot be read, and why; empty when all could be.
    QString damaged;
    QString fault;
};

StoredTrust ReadTrustRecords(const TrustRecords &records);
// Replaces the state whole (renamed over it and synced).
[[nodiscard]] Result<> WriteTrustState(const QString &path, const QByteArray &bytes);
// Once the state holds all they held; what cannot be removed is logged.
void RemoveEarlierTrustRecords(const TrustRecords &records);
