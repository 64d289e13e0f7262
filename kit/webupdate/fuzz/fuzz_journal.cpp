// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// libFuzzer entry: the reader of the installer's journal, which every start
// runs on whatever an interrupted installation left. Any bytes either are
// refused or give a journal that writes out and reads back the same.

#include "UpdateJournal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto journal = UpdateJournal::parse(bytes);
    if (!journal)
        return 0;
    const auto again = UpdateJournal::parse(journal->toBytes());
    if (!again || again->toBytes() != journal->toBytes())
        std::abort();
    return 0;
}
