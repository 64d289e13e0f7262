// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdate.h"

#include "ProgramModule.h"
#include "UpdateLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <chrono>

namespace {

// Root documents an installation walks in one check at most: a bound on
// what a hostile server can make it fetch.
constexpr int MaxRootSteps = 16;

} // namespace

bool MatchesAnnouncement(const QByteArray &bytes, const AnnouncedFile &file, const QByteArray &key)
{
    return bytes.size() == file.size && UpdateSignature::Verify(file.kind, file.name, bytes, file.signature, key);
}

WebUpdate::WebUpdate(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("WebUpdate"));
}

QUrl WebUpdate::fileUrl(const QString &name) const
{
    const QString host = m_host.trimmed();
    QUrl url(host.contains(QStringLiteral("://")) ? host : QStringLiteral("http://") + host);
    if (url.scheme() != u"http" && url.scheme() != u"https")
        return {};
    url.setPath(ServerFolder + name);
    return url;
}

void WebUpdate::setBusyWindow(QWidget *parent, const BusyTexts &texts)
{
    m_busyParent = parent;
    m_busyTexts = texts;
}

std::optional<QByteArray> WebUpdate::fetch(BusyWait &wait, const QUrl &url, const HttpFetch::Limits &limits,
                                           bool quietWhenMissing)
{
    HttpFetch transfer(url, limits);
    bool ok = false;
    connect(&transfer, &HttpFetch::finished, this, [&ok](bool success) { ok = success; });
    if (!wait.waitFor(transfer))
        return std::nullopt;
    if (!ok) {
        const QString cause =
            QStringLiteral("%1 could not be fetched: %2").arg(url.toString(), transfer.failure().english());
        if (quietWhenMissing) {
            qCDebug(lcWebUpdate).noquote() << cause;
        } else {
            m_cause = cause;
            qCInfo(lcWebUpdate).noquote() << m_cause;
        }
        return std::nullopt;
    }
    return transfer.body();
}

HttpFetch::Limits WebUpdate::limitsUntil(Deadline deadline, qint64 body) const
{
    const std::chrono::milliseconds timeout(m_timeoutMs);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Deadline::clock::now());
    return HttpFetch::Limits{body, std::max(std::chrono::milliseconds(1), left), timeout};
}

bool WebUpdate::NewVersionAvailable()
{
    m_cause.clear();
    m_moduleProblem = {};
    m_outcome = check();
    // Most answers but a new version are silent in the window; this says why.
    QString entry = QStringLiteral("update check at %1 for version %2 answered %3")
                        .arg(m_host.isEmpty() ? QStringLiteral("(no host)") : m_host, m_currentVersion,
                             QLatin1String(QMetaEnum::fromType<Outcome>().valueToKey(int(m_outcome))));
    if (!m_cause.isEmpty())
        entry += QStringLiteral(" - ") + m_cause;
    if (m_outcome == Outcome::Refused || m_outcome == Outcome::NoModule || m_outcome == Outcome::NoKey
        || m_outcome == Outcome::NoSerial)
        qCWarning(lcWebUpdate).noquote() << entry;
    else
        qCInfo(lcWebUpdate).noquote() << entry;
    return m_outcome == Outcome::NewVersion;
}

WebUpdate::Outcome WebUpdate::check()
{
    m_control.reset();
    m_releaseKey.clear();
    if (m_host.trimmed().isEmpty())
        return Outcome::NoHost;
    if (m_root.keys.isEmpty()) {
        m_cause = QStringLiteral("no trusted root key (UpdatePublicKey or UpdateRootKeys) is set");
        return Outcome::NoKey;
    }
    // A damaged record would let an old control file pass as new: nothing
    // is asked until it is repaired or removed.
    if (!acceptedSerial()) {
        m_cause = QStringLiteral("%1 does not hold the serial accepted before, so no control file can be told "
                                 "from a replayed one; no update is taken until it is repaired or removed")
                      .arg(m_records.serial);
        return Outcome::NoSerial;
    }
    if (const auto module = ProgramModuleInterface<HttpModule>(QStringLiteral("quillora-http")); !module) {
        m_moduleProblem = module.error();
        m_cause = m_moduleProblem.english();
        return Outcome::NoModule;
    }
    const QUrl url = fileUrl(ControlFileName);
    if (!url.isValid() || url.host().isEmpty()) {
        m_cause = QStringLiteral("\"%1\" is not a host to ask").arg(m_host);
        return Outcome::Unreachable;
    }

    // Every request of the check shares one deadline.
    const Deadline deadline = Deadline::clock::now() + std::chrono::milliseconds(m_timeoutMs);
    BusyWait wait(m_busyTexts.lookingForUpdate, m_busyTexts.cancel, m_busyParent);
    UpdateTrust trust(m_root, m_records, m_product, QDateTime::currentDateTimeUtc());
    if (const auto ended = followTrustChain(trust, wait, deadline))
        return *ended;

    const auto bytes = fetch(wait, url, limitsUntil(deadline, ControlFile::MaxSize));
    const auto signature = bytes ? fetch(wait, fileUrl(ControlFileName + QStringLiteral(".sig")),
                                         limitsUntil(deadline, UpdateSignature::FileLimit))
                                 : std::nullopt;
    if (wait.cancelled())
        return Outcome::Cancelled;
    if (!signature)
        return Outcome::Unreachable;
    const auto signer = trust.controlSigner(ControlFileName, *bytes, *signature);
    if (!signer) {
        m_cause = QStringLiteral("the control file is not signed by a release key of the key list");
        return Outcome::Unreachable;
    }
    m_releaseKey = *signer;

    const Result<ControlFile> control = ControlFile::parse(*bytes);
    if (!control) {
        m_cause = QStringLiteral("the control file cannot be read: ") + control.error().english();
        return Outcome::Unreachable;
    }
    m_control = *control;
    const auto running = UpdateVersion::parse(m_currentVersion);
    if (!running) {
        m_cause = QStringLiteral("the running version \"%1\" is not a version number").arg(m_currentVersion);
        m_control.reset();
        return Outcome::Unreachable;
    }
    if (const Result<> accepted = checkAccepted(*m_control); !accepted) {
        m_cause = accepted.error().english();
        m_control.reset();
        return Outcome::Refused;
    }
    rememberSerial(m_control->serial);
    if (m_control->version <= *running)
        return Outcome::UpToDate;
    if (const auto refused = UpdateVersion::parse(m_refusedVersion); refused && m_control->version <= *refused) {
        m_cause = QStringLiteral("version %1 is not offered: version %2 could not start here")
                      .arg(m_control->version.toString(), refused->toString());
        return Outcome::UpToDate;
    }
    return m_control->files.isEmpty() ? Outcome::NoFiles : Outcome::NewVersion;
}

WebUpdate::Outcome WebUpdate::refusedBy(const TrustRefusal &refusal)
{
    m_cause = refusal.reason;
    return refusal.kind == TrustRefusal::Kind::NotSigned ? Outcome::Unreachable : Outcome::Refused;
}

std::optional<WebUpdate::Outcome> WebUpdate::followTrustChain(UpdateTrust &trust, BusyWait &wait, Deadline deadline)
{
    if (const auto fault = trust.load())
        return refusedBy(*fault);
    // The next root document, as long as the server offers one.
    for (int step = 0; step < MaxRootSteps; ++step) {
        const QString name = KeyDocument::RootFileName(trust.rootNumber() + 1);
        const auto bytes = fetch(wait, fileUrl(name), limitsUntil(deadline, KeyDocument::MaxSize), true);
        if (wait.cancelled())
            return Outcome::Cancelled;
        if (!bytes)
            break;
        const auto signatures = fetch(wait, fileUrl(name + QStringLiteral(".sig")),
                                      limitsUntil(deadline, UpdateSignature::FileLimit));
        if (wait.cancelled())
            return Outcome::Cancelled;
        if (!signatures)
            return Outcome::Unreachable;
        if (const auto fault = trust.acceptRoot(*bytes, *signatures))
            return refusedBy(*fault);
    }
    if (const auto fault = trust.checkRootCurrent())
        return refusedBy(*fault);

    const QString name = KeyDocument::KeyListName;
    const auto bytes = fetch(wait, fileUrl(name), limitsUntil(deadline, KeyDocument::MaxSize));
    const auto signatures = bytes
        ? fetch(wait, fileUrl(name + QStringLiteral(".sig")), limitsUntil(deadline, UpdateSignature::FileLimit))
        : std::nullopt;
    if (wait.cancelled())
        return Outcome::Cancelled;
    if (!signatures)
        return Outcome::Unreachable;
    if (const auto fault = trust.acceptKeyList(*bytes, *signatures))
        return refusedBy(*fault);
    return std::nullopt;
}

Result<> WebUpdate::checkAccepted(const ControlFile &control) const
{
    if (const Result<> meant = control.checkFor(m_product, m_channel, QDateTime::currentDateTimeUtc()); !meant)
        return meant;
    const auto refused = [](const QString &why) { return Failure(Message::Verbatim(why)); };
    const auto accepted = acceptedSerial();
    if (!accepted)
        return refused(QStringLiteral("%1 does not hold the serial accepted before, so no control file can be told "
                                      "from a replayed one; no update is taken until it is repaired or removed")
                           .arg(m_records.serial));
    if (control.serial < *accepted)
        return refused(QStringLiteral("the control file's serial %1 is older than %2, already accepted")
                           .arg(control.serial)
                           .arg(*accepted));
    for (const AnnouncedFile &file : control.files)
        if (!m_releaseFiles.contains(file.name))
            return refused(QStringLiteral("%1 is not a file of the program").arg(file.name));
    return {};
}

std::optional<quint64> WebUpdate::acceptedSerial() const
{
    QFile file(m_records.serial);
    if (m_records.serial.isEmpty() || (!file.exists() && !QFileInfo(m_records.serial).isSymLink()))
        return 0; // nothing accepted yet
    // One whole number of up to 18 digits and a line end, as written below.
    static const QRegularExpression serial(QStringLiteral("\\A[0-9]{1,18}\\n?\\z"));
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    if (!serial.match(QString::fromLatin1(text)).hasMatch())
        return std::nullopt;
    return text.trimmed().toULongLong();
}

void WebUpdate::rememberSerial(quint64 serial) const
{
    if (m_records.serial.isEmpty() || serial <= acceptedSerial().value_or(0))
        return;
    // Not remembering only weakens the replay guard until the next check;
    // it never stops the update.
    QSaveFile file(m_records.serial);
    if (file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(serial) + '\n') > 0)
        file.commit();
}

std::optional<QString> WebUpdate::fetchWhatsNew()
{
    return m_control ? fetchText(m_control->whatsNew) : std::nullopt;
}

std::optional<QString> WebUpdate::fetchLicence()
{
    return m_control ? fetchText(m_control->licence) : std::nullopt;
}

std::optional<QString> WebUpdate::fetchText(const QMap<QString, AnnouncedFile> &texts)
{
    m_fetchCancelled = false;
    const auto text = texts.constFind(m_languageId.toUpper());
    if (text == texts.constEnd())
        return std::nullopt;
    const std::chrono::milliseconds timeout(m_timeoutMs);
    BusyWait wait(m_busyTexts.fetching, m_busyTexts.cancel, m_busyParent);
    const auto bytes = fetch(wait, fileUrl(text->name), {text->size, timeout, timeout});
    m_fetchCancelled = wait.cancelled();
    if (!bytes)
        return std::nullopt;
    if (!MatchesAnnouncement(*bytes, *text, m_releaseKey)) {
        qCWarning(lcWebUpdate).noquote() << "the text" << fileUrl(text->name).toString()
                                         << "is not the announced file: its size or signature differs";
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}
