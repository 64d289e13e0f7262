// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

// What screen readers are told a control is, where Qt's own class says
// something else: a chart drawn on a graphics view, a label that is a link
// or a notification. A label keeps its text as its name.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

// Tells screen readers that a notification (a control given that role) has
// just appeared with new text, so that they speak it wherever the keyboard
// focus is.
void Announce(QWidget *notification);

// Makes a label a link: reached with Tab, marked when it has the focus,
// opened with a click, Return or Space, and by a screen reader's press
// action; screen readers read it as a link named by its address.
void MakeLink(QWidget *label, const QString &address, std::function<void()> open);
