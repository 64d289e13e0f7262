// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AccessibleRoles.h"

#include "FocusMark.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

const char *const RoleProperty = "quilloraAccessibleRole";

// Opens the link on a click, Return or Space.
// Q_OBJECT so that finding it among the label's children matches this class
// alone, never the focus mark or another helper made beside it.
class LinkOpener : public QObject
{
    Q_OBJECT

public:
    LinkOpener(QWidget *label, std::function<void()> open)
        : QObject(label)
        , m_open(std::move(open))
    {
        label->installEventFilter(this);
    }

    void open() const { m_open(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            open();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                open();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_open;
};

class AccessibleWithRole : public QAccessibleWidget
{
public:
    AccessibleWithRole(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (opener())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && opener())
            opener()->open();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    LinkOpener *opener() const { return widget()->findChild<LinkOpener *>(QString(), Qt::FindDirectChildrenOnly); }
};

QAccessibleInterface *withRole(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new AccessibleWithRole(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(withRole), true);
    Q_UNUSED(installed);
    widget->setProperty(RoleProperty, int(role));
    // A screen reader may already have asked about the widget (a label is
    // announced when it gets its text): that answer is forgotten.
    if (QAccessible::isActive())
        if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(widget); known && known->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void Announce(QWidget *notification)
{
    // A screen reader speaks a notification when it is shown.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void MakeLink(QWidget *label, const QString &address, std::function<void()> open)
{
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(address);
    new LinkOpener(label, std::move(open));
    new FocusMark(label);
    SetAccessibleRole(label, QAccessible::Link);
}

#include "AccessibleRoles.moc"
