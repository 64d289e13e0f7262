// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;

// How a translation table's designed property names reach this program's
// widgets, for what every window has in common: the window's own title, a
// button's caption, a control's hint, and the rule that a control showing
// its parent's font is left alone. Returns false for a path it does not
// handle, so that the translator sets the property by its name.
bool ResolveWindowPath(QWidget *window, const QString &path, const QVariant &value);

// Creates the window's translator ("siLang") with the table shipped for its
// class, registers it with the dispatcher (translating the window when the
// active language is not the designed one) and returns it.
class TsiLang *TranslateWindow(QWidget *window, class TsiLangDispatcher *dispatcher,
                               std::function<bool(QObject *, const QString &, const QVariant &)> resolver);
