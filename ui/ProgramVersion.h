// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// "major.minor.release, build N": the words ", build " are the same in every
// language.
QString VersionText(unsigned major, unsigned minor, unsigned release, unsigned build);

// The running program's own version, as built.
QString ProgramVersionText();

// The running program's version as "major.minor.release.build".
QString ProgramVersion();
