// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ReleaseFiles.h"

QStringList ReleaseFileNames()
{
    return {QStringLiteral("quillora"), QStringLiteral("quillora-cipher"), QStringLiteral("quillora-http.so"),
            QStringLiteral("quillora-print.so"), QStringLiteral("quillora-sound.so")};
}
