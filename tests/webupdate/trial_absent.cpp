// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The library needs_absent_library is linked against and never finds.

int TrialAbsent()
{
    return 0;
}
