// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Feeds arbitrary UTF-8 text to the comma-form reader, and checks that
// every list it reads is written and read back unchanged (a list of one
// empty item is written as nothing, which reads as no item).

#include "CommaText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList items = ReadCommaText(text);
    if (items != QStringList{QString()} && ReadCommaText(WriteCommaText(items)) != items)
        std::abort();
    return 0;
}
