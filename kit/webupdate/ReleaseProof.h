// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QString>

// A pending release on its first real start (ROLLBACK.md) is given the
// write end of a pipe by the start that judges it, with this option. It
// writes Proved there once it has truly started.
inline const QString ReleaseTrialOption = QStringLiteral("update-trial");
inline const QByteArray Proved = "proved\n";
// How long the main window must stay up, its event loop turning, before a
// start counts as real.
constexpr int ProofSettleMs = 3000;

// The descriptor of --update-trial=FD: -1 when the text is not one this
// process holds open.
int ProofDescriptor(const QString &option);

// To be called once the main window is shown: after ProofSettleMs of a
// turning event loop, writes Proved into fd and closes it. Nothing for a
// negative fd.
void ProveRealStart(int fd);
