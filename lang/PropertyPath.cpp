// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "PropertyPath.h"

#include <QFont>
#include <QMetaProperty>
#include <QObject>
#include <QRegularExpression>

namespace {

QMetaProperty findProperty(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0 && !name.isEmpty()) {
        const QString lowered = name.front().toLower() + name.mid(1);
        index = meta->indexOfProperty(lowered.toLatin1().constData());
    }
    return index < 0 ? QMetaProperty() : meta->property(index);
}

// "Title" or "Columns[2]": a property holding an object, or a list of
// objects and the index of one of them.
QObject *innerObject(QObject *object, const QString &segment)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?$"));
    const QRegularExpressionMatch match = pattern.match(segment);
    if (!match.hasMatch())
        return nullptr;
    const QMetaProperty property = findProperty(object, match.captured(1));
    if (!property.isReadable())
        return nullptr;
    const QVariant value = property.read(object);
    if (!match.hasCaptured(2))
        return value.value<QObject *>();
    bool ok = false;
    const qsizetype index = match.captured(2).toLongLong(&ok);
    const QObjectList list = value.value<QObjectList>();
    return ok && index < list.size() ? list.at(index) : nullptr;
}

bool writable(const QMetaProperty &property)
{
    return property.isReadable() && property.isWritable();
}

bool holdsFont(const QObject *object, const QString &name)
{
    return findProperty(object, name).metaType() == QMetaType::fromType<QFont>();
}

bool setFontFamily(QObject *object, const QString &fontProperty, const QVariant &value)
{
    const QMetaProperty property = findProperty(object, fontProperty);
    if (!writable(property) || value.metaType() != QMetaType::fromType<QString>())
        return false;
    QFont font = property.read(object).value<QFont>();
    font.setFamilies({value.toString()});
    return property.write(object, font);
}

bool setValue(QObject *object, const QString &name, const QVariant &value)
{
    const QMetaProperty property = findProperty(object, name);
    return writable(property) && property.metaType() == value.metaType() && property.write(object, value);
}

} // namespace

QObject *FindComponent(QObject *window, const QString &name)
{
    if (!window || name.isEmpty())
        return nullptr;
    if (QObject *child = window->findChild<QObject *>(name))
        return child;
    if (name == QLatin1String(window->metaObject()->className()) || name == window->objectName())
        return window;
    return nullptr;
}

bool SetPropertyPath(QObject *window, const QString &path, const QVariant &value)
{
    QStringList segments = path.split(u'.');
    if (segments.size() < 2)
        return false;
    QObject *object = FindComponent(window, segments.takeFirst());
    const QString last = segments.takeLast();
    for (qsizetype i = 0; object && i < segments.size(); ++i) {
        // A font is a value, not an object: "Font.Name" sets it whole.
        if (i == segments.size() - 1 && last == QLatin1String("Name") && holdsFont(object, segments[i]))
            return setFontFamily(object, segments[i], value);
        object = innerObject(object, segments[i]);
    }
    return object && setValue(object, last, value);
}

bool IsExcluded(const QStringList &exclusions, const QObject *component, const QString &path)
{
    const QString property = path.section(u'.', -1).section(u'[', 0, 0);
    const QString className = component ? QLatin1String(component->metaObject()->className()) : QString();
    for (const QString &line : exclusions) {
        if (!line.startsWith(u'!')) {
            if (line.compare(property, Qt::CaseInsensitive) == 0)
                return true;
            continue;
        }
        const QString excludedClass = line.mid(1).section(u'.', 0, 0);
        const QString excludedProperty = line.section(u'.', 1);
        if (!className.isEmpty() && excludedClass.compare(className, Qt::CaseInsensitive) == 0
            && (excludedProperty.isEmpty() || excludedProperty.compare(property, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}
