// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// libFuzzer entry: any bytes given to the control-file reader either fail
// cleanly or give a control file that writes out and reads back the same.

#include "ControlFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto control = ControlFile::parse(bytes);
    if (!control)
        return 0;
    const auto again = ControlFile::parse(control->toBytes());
    if (!again || again->toBytes() != control->toBytes())
        std::abort();
    return 0;
}
