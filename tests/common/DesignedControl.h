// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QtGlobal>

// A control of a designed window, found by its designed object name as the
// translation tables find it. Tests reach the window's controls only this way,
// so they see what a user and a translator see. A control that is missing, or
// not of the class asked for, ends the run at once and names it, rather than
// leaving the test a null pointer. Designed names are ASCII, so a test names
// them with a plain literal.
template <typename Control>
Control *Designed(const QObject *window, QAnyStringView name)
{
    auto *control = window->findChild<Control *>(name.toString());
    if (!control)
        qFatal("%s has no %s named \"%s\"", qPrintable(window->objectName()), Control::staticMetaObject.className(),
               qPrintable(name.toString()));
    return control;
}
