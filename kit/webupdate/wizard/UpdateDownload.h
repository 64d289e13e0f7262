// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ControlFile.h"
#include "Message.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class HttpFetch;
class WebUpdate;

// Downloads the files of the checked update one after the other into memory
// and keeps each only when its size and signature match the control file.
// A server slower than HttpFetch::LowSpeed for the update's timeout is
// given up.
class UpdateDownload : public QObject
{
    Q_OBJECT
public:
    explicit UpdateDownload(WebUpdate &update, QObject *parent = nullptr);

    qint64 totalSize() const { return m_totalSize; }
    void start();
    // Stops at once; finished(false) follows, and cancelled() is true.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    // Valid after finished(true): one entry per announced file, in order.
    const QList<QByteArray> &contents() const { return m_contents; }
    // After finished(false) other than by cancel(): the file that failed,
    // and why its transfer failed, or nothing when it arrived but was not
    // the announced file.
    QString failedFile() const { return m_failedFile; }
    const Message &transferFailure() const { return m_transferFailure; }

signals:
    void fileStarted(int index, const QString &name, qint64 size);
    void fileProgress(qint64 received, qint64 size);
    // Bytes of files whose signature held, plus what has arrived of the
    // current one short of its last byte: the total reaches its end only
    // when everything is verified.
    void totalProgress(qint64 received, qint64 total);
    void finished(bool ok);

private:
    void startFile();
    void fileFinished(bool ok);
    void fail();

    WebUpdate &m_update;
    QList<AnnouncedFile> m_files;
    qint64 m_totalSize = 0;
    qint64 m_doneSize = 0;
    QList<QByteArray> m_contents;
    HttpFetch *m_reply = nullptr;
    QString m_failedFile;
    Message m_transferFailure;
    bool m_running = false;
    bool m_cancelled = false;
};
