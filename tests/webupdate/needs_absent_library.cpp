// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// A program that needs a library the machine lacks: it is linked against
// libtrial_absent.so, which the loader cannot find where it runs.

int TrialAbsent();

int main()
{
    return TrialAbsent();
}
