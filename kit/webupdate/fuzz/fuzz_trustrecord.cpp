// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// libFuzzer entry: the reader of the installation's trust record, which
// every check runs on whatever a crash, a full disk or an editor left. Any
// bytes either are refused or give a record that writes out and reads back
// the same.

#include "TrustRecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto record = TrustRecord::parse(bytes);
    if (!record)
        return 0;
    const auto again = TrustRecord::parse(record->toBytes());
    if (!again || again->toBytes() != record->toBytes())
        std::abort();
    return 0;
}
