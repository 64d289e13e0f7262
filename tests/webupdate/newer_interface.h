// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// A later version of the network module's interface, as a release that
// changes it would ship: newer_interface_program needs it, and
// newer_interface_module offers it.

#pragma once

#include <QtPlugin>

class NewerHttpModule
{
public:
    virtual ~NewerHttpModule() = default;
};

#define NewerHttpModule_iid "org.quillora.HttpModule/3"
Q_DECLARE_INTERFACE(NewerHttpModule, NewerHttpModule_iid)
