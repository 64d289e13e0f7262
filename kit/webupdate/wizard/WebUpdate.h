// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "BusyWait.h"
#include "ControlFile.h"
#include "HttpFetch.h"
#include "ReleaseTrial.h"
#include "UpdateInstaller.h"
#include "UpdateTrust.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <optional>

// The update component: asks the update server whether a newer version of
// the running program is listed, and knows where the listed files are.
// Everything it acts on comes in as plain settings; it reads no file of the
// program.
//
// The control file is http://HOST/wuTestWU/TestWU.INF (or https:// when the
// host names that scheme), signed by
// TestWU.INF.sig beside it with a release key of the key list TestWU.KEYS,
// which the trusted root signs; newer root documents root-N.txt rotate the
// root itself (CONTROL-FILE.md, "Trust"). Only a control file whose
// signatures hold along that chain is read at all.
class WebUpdate : public QObject
{
    Q_OBJECT
    // Two-letter code that picks the control file's language sections
    // ("whatsnew" + code, "eula" + code).
    Q_PROPERTY(QString LanguageID READ LanguageID WRITE setLanguageID)

public:
    // Why the last check answered as it did.
    enum class Outcome {
        NotChecked,
        NoHost,        // no update host configured: nothing was asked
        NoKey,         // no trusted root key: nothing could be believed, nothing was asked
        NoModule,      // the network module is missing or broken: nothing could be asked
        Unreachable,   // no valid, correctly signed key list and control file arrived
        Refused,       // a signed root document, key list or control file this
                       // installation must not follow (other product or channel,
                       // expired, signed in the future, valid for too long,
                       // replayed or older than one accepted, or naming a file
                       // that is not one of the program's own)
        DamagedRecord, // the record of what was accepted before cannot be read:
                       // nothing could be believed, nothing was asked
        UpToDate,      // the listed version is not newer than the running one
        NoFiles,       // a newer version is listed, but no files for it
        NewVersion,
        Cancelled, // the user (or the end of the program) stopped the check
    };
    Q_ENUM(Outcome)

    // Where the server keeps the control file and every file it names.
    static inline const QString ServerFolder = QStringLiteral("/wuTestWU/");
    static inline const QString ControlFileName = QStringLiteral("TestWU.INF");

    explicit WebUpdate(QObject *parent = nullptr);

    // host or host:port, with http:// (the default) or https:// before it
    // if wished; empty: never ask.
    void setHost(const QString &host) { m_host = host; }
    void setTimeoutSeconds(int seconds) { m_timeoutMs = seconds * 1000; }
    void setTimeoutMilliseconds(int milliseconds) { m_timeoutMs = milliseconds; }
    // The root of trust; without keys nothing is believed.
    void setRoot(const TrustedRoot &root) { m_root = root; }
    void setCurrentVersion(const QString &version) { m_currentVersion = version; }
    // The newest release that could not start here; neither it nor an
    // older one is offered. Empty: none.
    void setRefusedVersion(const QString &version) { m_refusedVersion = version; }
    void setInstallFolder(const QString &folder) { m_installFolder = folder; }
    // What the control file must be meant for.
    void setProduct(const QString &product) { m_product = product; }
    void setChannel(const QString &channel) { m_channel = channel; }
    // The only names an update may install; none set: nothing is installed.
    void setReleaseFiles(const QStringList &names) { m_releaseFiles = names; }
    QStringList releaseFiles() const { return m_releaseFiles; }
    // Where the newest root, key list and serial accepted so far are
    // remembered, so that nothing older can ever be replayed. Empty paths:
    // nothing is remembered.
    void setRecords(const TrustRecords &records) { m_records = records; }
    // The programs of a release that must start, as the staged release
    // would run them, before anything is replaced (the program checks its
    // own modules), and how long each may take.
    void setTrialPrograms(const QList<TrialProgram> &programs) { m_trialPrograms = programs; }
    const QList<TrialProgram> &trialPrograms() const { return m_trialPrograms; }
    void setTrialBoundMilliseconds(int milliseconds) { m_trialBoundMs = milliseconds; }
    int trialBoundMilliseconds() const { return m_trialBoundMs; }

    // Shows a small window with a Cancel button when a check or a fetch
    // takes longer than half a second; without texts, nothing is shown.
    void setBusyWindow(QWidget *parent, const BusyTexts &texts);

    QString LanguageID() const { return m_languageId; }
    void setLanguageID(const QString &code) { m_languageId = code; }

    // Blocks (a local event loop, at most the timeout, or until the busy
    // window's Cancel) and answers whether a valid, correctly signed control
    // file lists a newer version with files. Every failure answers false
    // without a message; so does a running version that is not a dotted
    // version number.
    bool NewVersionAvailable();

    Outcome lastOutcome() const { return m_outcome; }
    // After DamagedRecord: the record that cannot be read.
    QString damagedRecord() const { return m_damagedRecord; }
    // Why the last check answered other than NewVersion or UpToDate, one
    // sentence for the log (the loader's words for a missing module, the
    // transfer's for an unreachable server, the reason of a refusal).
    QString lastCause() const { return m_cause; }
    // Why the network module cannot be used, after NoModule.
    Message moduleProblem() const { return m_moduleProblem; }
    // The control file of the last check that read one.
    const std::optional<ControlFile> &control() const { return m_control; }
    QString currentVersion() const { return m_currentVersion; }
    QString installFolder() const { return m_installFolder; }
    // The release key that signed the control file of the last check; the
    // files and texts it announces must carry its signatures.
    QByteArray releaseKey() const { return m_releaseKey; }
    int timeoutMilliseconds() const { return m_timeoutMs; }

    // Where a file named in the control file lies on the server.
    QUrl fileUrl(const QString &name) const;
    // Fetches the what's-new or licence text of LanguageID, blocking as
    // NewVersionAvailable does; nothing when there is none, it fails its
    // size or signature, or the wait for it was cancelled.
    std::optional<QString> fetchWhatsNew();
    std::optional<QString> fetchLicence();
    bool lastFetchCancelled() const { return m_fetchCancelled; }

private:
    Outcome check();
    // missing: a file the server may well not have (the next root
    // document); set when the server says it has none, whose absence is no
    // failure worth a log line. Any other failure to fetch it is a warning.
    std::optional<QByteArray> fetch(BusyWait &wait, const QUrl &url, const HttpFetch::Limits &limits,
                                    bool *missing = nullptr);
    // Walks the root documents, then takes the key list; nothing when the
    // chain holds, otherwise how the check ends.
    using Deadline = std::chrono::steady_clock::time_point;
    std::optional<Outcome> followTrustChain(UpdateTrust &trust, BusyWait &wait, Deadline deadline);
    // The limits of a fetch of at most body bytes that must end by deadline.
    HttpFetch::Limits limitsUntil(Deadline deadline, qint64 body) const;
    Outcome refusedBy(const TrustRefusal &refusal);
    std::optional<QString> fetchText(const QMap<QString, AnnouncedFile> &texts);

    QString m_host;
    int m_timeoutMs = 15000;
    TrustedRoot m_root;
    QByteArray m_releaseKey;
    QString m_currentVersion;
    QString m_refusedVersion;
    QString m_installFolder;
    QString m_product;
    QString m_channel;
    QStringList m_releaseFiles;
    TrustRecords m_records;
    QString m_cause;
    QString m_damagedRecord;
    Message m_moduleProblem;
    QList<TrialProgram> m_trialPrograms;
    int m_trialBoundMs = TrialBoundMs;
    QPointer<QWidget> m_busyParent;
    BusyTexts m_busyTexts;
    bool m_fetchCancelled = false;
    QString m_languageId;
    Outcome m_outcome = Outcome::NotChecked;
    std::optional<ControlFile> m_control;
};

// Whether bytes are exactly the announced file: its size and its signature
// of its kind and name under key.
bool MatchesAnnouncement(const QByteArray &bytes, const AnnouncedFile &file, const QByteArray &key);
