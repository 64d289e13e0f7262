// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QStringList>
#include <QVariant>

class QObject;

// The component a translation table names: the object of that objectName
// under the window, else the window itself when the name is its class name or
// its own name; null otherwise.
QObject *FindComponent(QObject *window, const QString &name);

// Sets the property at a table path such as "btnClose.Caption",
// "edtNumero.Font.Name", "LMDStrList.Items" or
// "JvDBGrid.Columns[0].Title.Caption" through the meta-object: the first part
// names the component, the inner parts are properties holding a QObject* (or,
// with an index, a QList<QObject*>), the last part is a readable and writable
// property of the value's type (QString or QStringList). "Font.Name" sets the
// family of a QFont property. A property name is looked up as written, then
// with its first letter in lower case ("Font" finds Qt's "font").
// Returns false, and changes nothing, when the path leads nowhere.
bool SetPropertyPath(QObject *window, const QString &path, const QVariant &value);

// Whether an exclusion list rules out the property at `path` of `component`
// (which may be null). A line is a property name, "!" and a class name, or
// "!", a class name, "." and a property name; case is ignored.
bool IsExcluded(const QStringList &exclusions, const QObject *component, const QString &path);
