// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ReleaseRecord.h"

#include "UpdateVersion.h"

namespace {

const QByteArray Heading = "quillora update release 1";

bool isVersion(const QByteArray &text)
{
    return UpdateVersion::parse(QString::fromLatin1(text)).has_value();
}

} // namespace

QByteArray ReleaseRecord::toBytes() const
{
    QByteArray text = Heading + '\n';
    if (!pending.isEmpty())
        text += "pending " + pending.toLatin1() + ' ' + QByteArray::number(tries) + '\n';
    if (!refused.isEmpty())
        text += "refused " + refused.toLatin1() + '\n';
    return text + "end\n";
}

std::optional<ReleaseRecord> ReleaseRecord::parse(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // Only a record written whole is believed: heading, lines, end.
    if (lines.size() < 3 || lines.takeFirst() != Heading || lines.takeLast() != "" || lines.takeLast() != "end")
        return std::nullopt;
    ReleaseRecord record;
    for (const QByteArray &line : std::as_const(lines)) {
        const QList<QByteArray> fields = line.split(' ');
        bool counted = false;
        if (fields.size() == 3 && fields[0] == "pending" && record.pending.isEmpty() && isVersion(fields[1])) {
            record.pending = QString::fromLatin1(fields[1]);
            record.tries = fields[2].toInt(&counted);
            if (!counted || record.tries < 0)
                return std::nullopt;
        } else if (fields.size() == 2 && fields[0] == "refused" && record.refused.isEmpty() && isVersion(fields[1])) {
            record.refused = QString::fromLatin1(fields[1]);
        } else {
            return std::nullopt;
        }
    }
    return record;
}

std::optional<ReleaseRecord> ReleaseRecord::read(const InstallFolder &folder)
{
    if (!folder.exists(FileName))
        return ReleaseRecord();
    const auto bytes = folder.read(FileName);
    return bytes ? parse(*bytes) : std::nullopt;
}

int ReleaseRecord::write(const InstallFolder &folder) const
{
    if (isEmpty()) {
        if (const int error = folder.remove(FileName))
            return error;
        return folder.sync();
    }
    const QString staged = InstallFolder::staged(FileName);
    if (const int error = folder.remove(staged))
        return error;
    int error = folder.writeNew(staged, toBytes(), 0600u);
    if (error == 0)
        error = folder.rename(staged, FileName);
    // A copy that did not take the record's place is no record.
    if (error != 0 && folder.exists(staged))
        folder.remove(staged);
    return error;
}
