// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Feeds arbitrary UTF-8 text to the reader of the tables' source form, as
// the build's table generator does. A source it accepts without a problem
// must store and read back unchanged.

#include "ExtendedEntries.h"
#include "StoredTable.h"
#include "TableSource.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TableReadResult read = ReadTableSource(source);
    if (!read.problems.isEmpty() || !StorableFaults(read.table).isEmpty())
        return 0;

    const TableReadResult stored = ReadStoredTable(WriteStoredTable(read.table));
    if (!stored.problems.isEmpty() || stored.table.sections != read.table.sections)
        std::abort();
    const ExtendedReadResult extended = ReadExtendedEntries(WriteExtendedEntries(read.table.extended));
    if (!extended.problems.isEmpty() || extended.entries != read.table.extended)
        std::abort();
    return 0;
}
