// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The network module of a release whose program needs a newer interface.

#include "newer_interface.h"

#include <QObject>

class NewerHttpPlugin : public QObject, public NewerHttpModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NewerHttpModule_iid)
    Q_INTERFACES(NewerHttpModule)
};

#include "newer_interface_module.moc"
