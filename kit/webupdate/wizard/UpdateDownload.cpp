// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateDownload.h"

#include "HttpFetch.h"
#include "UpdateLog.h"
#include "WebUpdate.h"

#include <algorithm>

// Fetches the announced files one after another into memory, checks each and reports by signals.
// The size of m_contents is also the index of the current file: startFile fetches that one, and
// fileFinished verifies and appends it before starting the next. A single failure or a cancel goes
// through fail, which drops everything collected. The file list is copied here, so without a
// NewVersion outcome it stays empty and start fails at once.
UpdateDownload::UpdateDownload(WebUpdate &update, QObject *parent)
    : QObject(parent)
    , m_update(update)
{
    if (update.lastOutcome() == WebUpdate::Outcome::NewVersion)
        m_files = update.control()->files;
    for (const AnnouncedFile &file : std::as_const(m_files))
        m_totalSize += file.size;
}

void UpdateDownload::start()
{
    m_contents.clear();
    m_doneSize = 0;
    m_running = true;
    m_cancelled = false;
    m_failedFile.clear();
    m_transferFailure = {};
    if (m_files.isEmpty()) {
        fail();
        return;
    }
    startFile();
}

void UpdateDownload::cancel()
{
    if (!m_running)
        return;
    // Set before fail, because receivers of finished(false) ask cancelled() during that call.
    m_cancelled = true;
    fail();
}

void UpdateDownload::startFile()
{
    const AnnouncedFile &file = m_files[m_contents.size()];
    emit fileStarted(int(m_contents.size()), file.name, file.size);
    // A file may not grow past its announced size; no limit on the whole,
    // as a large file on a slow line takes its time.
    const std::chrono::milliseconds stall(m_update.timeoutMilliseconds());
    m_reply = new HttpFetch(m_update.fileUrl(file.name), {file.size, std::chrono::milliseconds(0), stall}, this);
    connect(m_reply, &HttpFetch::progress, this, [this, size = file.size](qint64 received) {
        emit fileProgress(received, size);
        // The last byte of a file counts only after verification: with 100 of 100 bytes received
        // the total gains 99, and fileFinished adds the full 100.
        emit totalProgress(m_doneSize + std::min(received, std::max<qint64>(size - 1, 0)), m_totalSize);
    });
    connect(m_reply, &HttpFetch::finished, this, &UpdateDownload::fileFinished);
}

void UpdateDownload::fileFinished(bool ok)
{
    if (!m_running)
        return;
    const AnnouncedFile &file = m_files[m_contents.size()];
    if (!ok || !MatchesAnnouncement(m_reply->body(), file, m_update.releaseKey())) {
        m_failedFile = file.name;
        // Left empty when the file arrived but did not match, which sets that case apart from a
        // failed transfer.
        m_transferFailure = ok ? Message() : m_reply->failure();
        qCWarning(lcWebUpdate).noquote()
            << "the update file" << m_update.fileUrl(file.name).toString()
            << (ok ? QStringLiteral("is not the announced file: its size or signature differs")
                   : QStringLiteral("could not be fetched: ") + m_transferFailure.english());
        fail();
        return;
    }
    m_contents << m_reply->body();
    // This runs inside a signal of m_reply, so deleting it directly would destroy the sender
    // during its own emission.
    m_reply->deleteLater();
    m_reply = nullptr;
    m_doneSize += file.size;
    emit totalProgress(m_doneSize, m_totalSize);
    if (m_contents.size() < m_files.size()) {
        startFile();
        return;
    }
    m_running = false;
    emit finished(true);
}

void UpdateDownload::fail()
{
    m_running = false;
    m_contents.clear();
    if (m_reply) {
        // Disconnecting before the abort keeps a finished signal caused by it from reaching
        // fileFinished.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    emit totalProgress(m_doneSize, m_totalSize); // only what was verified
    emit finished(false);
}
