// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "UpdateTrust.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class QWizard;

// A release folder as the update server serves it, the way a maintainer
// keeps it with the signing tool: a root key (root-1.txt), the key list
// naming one release key, and what publish() signs with that release key.
// Every test that publishes a release goes through here, so none needs to
// know the signed forms.
class Release
{
public:
    Release();

    QString folder() const { return m_release.path(); }
    // The root an installation is configured with (UpdatePublicKey).
    TrustedRoot root() const { return {{m_rootKey}, 1, 1}; }
    QByteArray rootKey() const { return m_rootKey; }
    // The release key's halves, for control files of a test's own making.
    QByteArray releaseKey() const { return m_releaseKey; }
    QByteArray releaseSecretKey() const { return m_releaseSecretKey; }
    // Key files made by makeKey (and "root", "release"): NAME.key, NAME.pub.
    QString secretKeyFile(const QString &name) const;
    QString publicKeyFile(const QString &name) const;
    QByteArray secretKeyOf(const QString &name) const;
    QByteArray publicKeyOf(const QString &name) const;
    void makeKey(const QString &name) const;

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    // Runs "quillora-sign publish" on the folder with the release key (or
    // the named one), with options before the arguments; false when the
    // tool fails (its words: lastError()).
    bool publish(const QString &version, const QStringList &options = {},
                 const QString &key = QStringLiteral("release")) const;
    // Runs the signing tool with these arguments, in the folder of the
    // keys; false when it fails.
    bool runTool(const QStringList &args) const;
    QString lastError() const { return m_lastError; }
    // A control file of our own making, signed with the release key.
    void writeSignedControlFile(const QByteArray &text) const;
    // A root document or key list of a test's own making, signed by the
    // named keys.
    void writeSigned(const KeyDocument &document, const QStringList &signers) const;
    // A signature of bytes as kind and name by the release key.
    QByteArray sign(SignedKind kind, const QString &name, const QByteArray &bytes) const;
    // The [update] section of a control file of our own making, signed
    // thirty days before it expires (by default, in thirty days).
    static QByteArray updateSection(const QString &version, quint64 serial = 1, const QString &expires = {},
                                    const QString &product = QStringLiteral("Quillora"),
                                    const QString &channel = QStringLiteral("stable"));
    static QString signTool();

private:
    QTemporaryDir m_keys;
    QTemporaryDir m_release;
    QByteArray m_rootKey;
    QByteArray m_releaseKey;
    QByteArray m_releaseSecretKey;
    mutable QString m_lastError;
};

// The installation folder's files and symbolic links, to compare before
// and after.
QMap<QString, QByteArray> Snapshot(const QString &folder);

// Goes through the update wizard as a user would: presses the enabled
// Next or Finish button, accepts the licence when told to, and presses
// Cancel on the download page when told to. Records what each page said.
class WizardDriver : public QObject
{
    Q_OBJECT
public:
    WizardDriver();

    bool acceptLicence = true;
    bool cancelDownload = false;

    // objectName of each page shown, in order.
    QStringList pages;
    // Text of the page's "message" label when it was left (or the
    // wizard ended), by page.
    QMap<QString, QString> messages;
    // Caption of each button pressed, in order.
    QStringList pressed;
    // Captions of the buttons shown, by page and its state ("DownloadPage"
    // while files download, "DownloadPage done" after).
    QMap<QString, QStringList> shownButtons;
    // Texts of labels and buttons on the last page, by objectName.
    QMap<QString, QString> lastPage;

private:
    void step();
    void press(QWizard *wizard, int which);

    QTimer m_timer;
    QPointer<QWizard> m_wizard;
    bool m_busy = false;
};
