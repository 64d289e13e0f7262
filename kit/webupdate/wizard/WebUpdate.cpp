// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdate.h"

#include "ProgramModule.h"
#include "UpdateLog.h"

#include <QDateTime>
#include <QMetaEnum>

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
                                           bool *missing)
{
    HttpFetch transfer(url, limits);
    bool ok = false;
    connect(&transfer, &HttpFetch::finished, this, [&ok](bool success) { ok = success; });
    if (!wait.waitFor(transfer))
        return std::nullopt;
    if (!ok) {
        const QString cause =
            QStringLiteral("%1 could not be fetched: %2").arg(url.toString(), transfer.failure().english());
        // Only "not found" or "forbidden" says the server has no such file;
        // any other failure may be a file withheld.
        if (missing && (transfer.status() == 404 || transfer.status() == 403)) {
            *missing = true;
            qCDebug(lcWebUpdate).noquote() << cause;
        } else if (missing) {
            m_cause = cause;
            qCWarning(lcWebUpdate).noquote() << m_cause;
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
        || m_outcome == Outcome::DamagedRecord)
        qCWarning(lcWebUpdate).noquote() << entry;
    else
        qCInfo(lcWebUpdate).noquote() << entry;
    return m_outcome == Outcome::NewVersion;
}

WebUpdate::Outcome WebUpdate::check()
{
    m_control.reset();
    m_releaseKey.clear();
    m_damagedRecord.clear();
    if (m_host.trimmed().isEmpty())
        return Outcome::NoHost;
    if (m_root.keys.isEmpty()) {
        m_cause = QStringLiteral("no trusted root key (UpdatePublicKey or UpdateRootKeys) is set");
        return Outcome::NoKey;
    }
    UpdateTrust trust(m_root, m_records, {m_product, m_channel, m_releaseFiles}, QDateTime::currentDateTimeUtc());
    // A damaged record would let an old control file pass as new: nothing
    // is asked until it is repaired or removed.
    if (const auto fault = trust.load()) {
        m_damagedRecord = trust.damagedRecord();
        return refusedBy(*fault);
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
    const auto running = UpdateVersion::parse(m_currentVersion);
    if (!running) {
        m_cause = QStringLiteral("the running version \"%1\" is not a version number").arg(m_currentVersion);
        return Outcome::Unreachable;
    }
    if (const auto fault = trust.acceptControl(ControlFileName, *bytes, *signature))
        return refusedBy(*fault);
    m_releaseKey = trust.controlSigner();
    m_control = trust.control();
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
    switch (refusal.kind) {
    case TrustRefusal::Kind::Unusable: return Outcome::Unreachable;
    case TrustRefusal::Kind::Refused: return Outcome::Refused;
    case TrustRefusal::Kind::Damaged: return Outcome::DamagedRecord;
    }
    Q_UNREACHABLE();
}

std::optional<WebUpdate::Outcome> WebUpdate::followTrustChain(UpdateTrust &trust, BusyWait &wait, Deadline deadline)
{
    // The next root document, as long as the server offers one.
    for (int step = 0; step < MaxRootSteps; ++step) {
        const QString name = KeyDocument::RootFileName(trust.rootNumber() + 1);
        bool missing = false;
        const auto bytes = fetch(wait, fileUrl(name), limitsUntil(deadline, KeyDocument::MaxSize), &missing);
        if (wait.cancelled())
            return Outcome::Cancelled;
        if (missing)
            break;
        if (!bytes)
            return Outcome::Unreachable;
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
