// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "SafeFileName.h"

#include <QRegularExpression>

bool IsSafeUpdateFileName(const QString &name)
{
    static const QRegularExpression allowed(QStringLiteral("\\A[A-Za-z0-9_+][A-Za-z0-9._+-]{0,99}\\z"));
    return allowed.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}
