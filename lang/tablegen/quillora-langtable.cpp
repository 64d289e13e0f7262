// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Build step: turns the source form of a window's translation table into
// the stored table and the stored extended entries that the program ships.
//   quillora-langtable <source.txt> <table.sil> <extended.ext>

#include "ExtendedEntries.h"
#include "StoredTable.h"
#include "TableSource.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "quillora-langtable: %s\n", qPrintable(message));
    return 1;
}

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = path + QLatin1String(": ") + file.errorString();
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return fail(QStringLiteral("usage: quillora-langtable <source.txt> <table.sil> <extended.ext>"));
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(sourcePath + QLatin1String(": ") + source.errorString());

    const TableReadResult read = ReadTableSource(QString::fromUtf8(source.readAll()));
    const QStringList faults = read.problems + StorableFaults(read.table);
    if (!faults.isEmpty())
        return fail(sourcePath + QLatin1String(":\n  ") + faults.join(QLatin1String("\n  ")));

    QString error;
    if (!save(QString::fromLocal8Bit(argv[2]), WriteStoredTable(read.table), &error)
        || !save(QString::fromLocal8Bit(argv[3]), WriteExtendedEntries(read.table.extended), &error))
        return fail(error);
    return 0;
}
