// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowTranslation.h"

#include "PropertyPath.h"
#include "TableResource.h"
#include "TsiLang.h"
#include "siLangDispatcher.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace {

// How a table's designed property names reach this program's widgets, for
// what every window has in common. Returns false for a path it does not
// handle, so that the translator sets the property by its name.
bool ResolveWindowPath(QWidget *window, const QString &path, const QVariant &value)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0)
        return false;
    const QString property = path.mid(dot + 1);
    QObject *component = FindComponent(window, path.left(dot));
    if (component == window && property == u"Caption") {
        window->setWindowTitle(value.toString());
        return true;
    }
    // Buttons and labels show their caption as their text, unless they keep a
    // caption of their own.
    const bool ownCaption = component && component->metaObject()->indexOfProperty("Caption") >= 0;
    if (property == u"Caption" && !ownCaption) {
        if (auto *button = qobject_cast<QAbstractButton *>(component)) {
            button->setText(value.toString());
            return true;
        }
        if (auto *label = qobject_cast<QLabel *>(component)) {
            label->setText(value.toString());
            return true;
        }
    }
    auto *widget = qobject_cast<QWidget *>(component);
    if (widget && property == u"Hint") {
        widget->setToolTip(value.toString());
        return true;
    }
    // A control that shows its parent's font keeps doing so.
    if (widget && property == u"Font.Name" && !widget->testAttribute(Qt::WA_SetFont))
        return true;
    return false;
}

} // namespace

TsiLang *TranslateWindow(QWidget *window, TsiLangDispatcher *dispatcher, const QStringList &skippedPrefixes)
{
    const auto resolver = [window](QObject *, const QString &path, const QVariant &value) {
        return ResolveWindowPath(window, path, value);
    };
    const QString windowClass = QString::fromLatin1(window->metaObject()->className());
    auto *translator = new TsiLang(
        window, [windowClass] { return LoadTranslationTable(windowClass).table; }, resolver, skippedPrefixes);
    translator->setLangDispatcher(dispatcher);
    return translator;
}
