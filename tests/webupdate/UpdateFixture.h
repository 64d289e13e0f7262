// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class QWizard;

// A release folder as the update server serves it, signed with a key pair
// made by the signing tool, the way a maintainer publishes one.
class Release
{
public:
    Release();

    QString folder() const { return m_release.path(); }
    QByteArray publicKey() const { return m_publicKey; }
    QByteArray secretKey() const { return m_secretKey; }

    void write(const QString &name, const QByteArray &bytes) const;
    // Runs "quillora-sign publish" on the folder, with options before the
    // arguments; false when the tool fails.
    bool publish(const QString &version, const QStringList &options = {}) const;
    // A control file of our own making, signed with the release key.
    void writeSignedControlFile(const QByteArray &text) const;
    // The [update] section of a control file of our own making.
    static QByteArray updateSection(const QString &version, quint64 serial = 1,
                                    const QString &expires = QStringLiteral("2099-12-31T23:59:59Z"),
                                    const QString &product = QStringLiteral("Quillora"),
                                    const QString &channel = QStringLiteral("stable"));
    static QString signTool();

private:
    QTemporaryDir m_keys;
    QTemporaryDir m_release;
    QByteArray m_publicKey;
    QByteArray m_secretKey;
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
