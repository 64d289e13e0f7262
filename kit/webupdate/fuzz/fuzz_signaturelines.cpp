// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// libFuzzer entry: the reader of a signature file (".sig"), which runs on
// the server's bytes before anything is checked. Any bytes either fail
// cleanly or give lines that write out and read back the same.

#include "UpdateSignature.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto lines = UpdateSignature::ReadLines(bytes);
    if (!lines)
        return 0;
    const auto again = UpdateSignature::ReadLines(UpdateSignature::WriteLines(*lines));
    if (!again || again->size() != lines->size())
        std::abort();
    for (qsizetype n = 0; n < lines->size(); ++n)
        if ((*again)[n].key != (*lines)[n].key || (*again)[n].signature != (*lines)[n].signature)
            std::abort();
    return 0;
}
