// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The settings of one installation, kept in "quillora.conf" beside the
// program. The file is optional; every value has a default.
//
//   [Installation]
//   CipherPassword=...      password of the protected files
//   UpdateHost=host[:port]  update server; empty: updates are never looked for
//   UpdateTimeout=15        seconds an update check may take
//   UpdatePublicKey=<hex>   Ed25519 root key of the updates (threshold 1)
//   UpdateRootKeys=<hex> <hex> ...  more root keys
//   UpdateRootThreshold=1   how many root keys must sign
//   UpdateRootNumber=1      which root document these keys are
struct InstallationSettings
{
    static inline const QString DefaultCipherPassword = QStringLiteral(
        "Zq9!Rw;Tm4,Hx#Pb7*Ky$Nd2+Gv%Lc8:Ej.Ws5!Uo6;FaQ");
    static constexpr int DefaultUpdateTimeout = 15;

    QString cipherPassword = DefaultCipherPassword;
    QString updateHost;
    int updateTimeoutSeconds = DefaultUpdateTimeout;
    // The root of trust of updates: UpdatePublicKey and UpdateRootKeys
    // together, 32 bytes each; none when no key is trusted (or a root
    // setting is unusable: then no update is believed at all).
    QList<QByteArray> updateRootKeys;
    int updateRootThreshold = 1;
    quint64 updateRootNumber = 1;

    // Present values that could not be used (their defaults apply instead),
    // one readable sentence each.
    QList<Message> problems;

    static QString fileName() { return QStringLiteral("quillora.conf"); }
    // From the file at path; a missing file gives the defaults.
    static InstallationSettings loadFile(const QString &path);
    // From appFolder/quillora.conf.
    static InstallationSettings load(const QString &appFolder);
};
