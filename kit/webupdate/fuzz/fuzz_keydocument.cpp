// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// libFuzzer entry: any bytes given to the reader of root documents and key
// lists, as the server serves them and before any signature is checked,
// either fail cleanly or give a document that writes out and reads back
// the same.

#include "KeyDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto kind : {KeyDocument::Kind::Root, KeyDocument::Kind::Keys}) {
        const auto document = KeyDocument::parse(kind, bytes);
        if (!document)
            continue;
        const auto again = KeyDocument::parse(kind, document->toBytes());
        if (!again || again->toBytes() != document->toBytes() || again->keys != document->keys)
            std::abort();
    }
    return 0;
}
