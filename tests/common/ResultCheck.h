// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QTest>

// Fails the test, naming the failure in English, when the Result the
// expression gives has failed.
#define QVERIFY_OK(expression)                                                                                         \
    do {                                                                                                               \
        const auto &result_ = (expression);                                                                            \
        QVERIFY2(result_.ok(), result_.ok() ? "" : qPrintable(result_.error().english()));                             \
    } while (false)
