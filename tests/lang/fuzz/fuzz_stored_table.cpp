// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Feeds arbitrary bytes to the readers of the stored table and of the
// extended entries. Whatever a reader accepts must survive a write and a
// second read unchanged.

#include "ExtendedEntries.h"
#include "StoredTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    const TableReadResult read = ReadStoredTable(bytes);
    if (StorableFaults(read.table).isEmpty()) {
        const TableReadResult again = ReadStoredTable(WriteStoredTable(read.table));
        if (!again.problems.isEmpty() || again.table.sections != read.table.sections)
            std::abort();
    }

    const ExtendedReadResult extended = ReadExtendedEntries(bytes);
    if (extended.problems.isEmpty()) {
        const ExtendedReadResult again = ReadExtendedEntries(WriteExtendedEntries(extended.entries));
        if (!again.problems.isEmpty() || again.entries != extended.entries)
            std::abort();
    }
    return 0;
}
