// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// The system's description of an errno value, such as "No space left on
// device", in the language of the user's locale.
QString SystemErrorText(int error);
