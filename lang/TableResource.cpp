// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TableResource.h"

#include "ExtendedEntries.h"
#include "StoredTable.h"

#include <QFile>

namespace {

bool readResource(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

TableReadResult LoadTranslationTable(const QString &windowClass)
{
    const QString base = QStringLiteral(":/lang/") + windowClass;
    QByteArray bytes;
    if (!readResource(base + QLatin1String(".sil"), &bytes))
        return {{}, {QStringLiteral("There is no translation table %1.sil.").arg(base)}};
    TableReadResult result = ReadStoredTable(bytes);
    if (readResource(base + QLatin1String(".ext"), &bytes)) {
        const ExtendedReadResult extended = ReadExtendedEntries(bytes);
        result.table.extended = extended.entries;
        if (!extended.problems.isEmpty())
            result.problems.append(QStringLiteral("The extended entries %1.ext are damaged.").arg(base));
    }
    return result;
}
