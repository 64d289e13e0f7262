// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "DisplayCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

bool isSet(const char *variable)
{
    return !qEnvironmentVariableIsEmpty(variable);
}

bool waylandReachable()
{
    if (isSet("WAYLAND_DISPLAY") || isSet("WAYLAND_SOCKET"))
        return true;
    // Without WAYLAND_DISPLAY a client tries the compositor's default socket.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("wayland-0")));
}

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::function<QString()> g_lineStart;
QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage> g_held;

// The display variables in effect, to name what could not be opened.
QString displaySettings()
{
    QStringList settings;
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (isSet(variable))
            settings << QLatin1String(variable) + u'=' + qEnvironmentVariable(variable);
    return settings.join(QStringLiteral(", "));
}

// Qt's messages are held until it is known whether the display opens: then
// they are passed on; when it does not, one line says why instead.
void holdUntilOpened(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        g_held.append({type, QByteArray(context.category ? context.category : ""), message});
        return;
    }
    const QString line = g_lineStart() + QStringLiteral(" (") + displaySettings() + u')';
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

Result<> CheckDisplay(const QString &platformArgument)
{
    QString platforms = platformArgument.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformArgument;
    // Qt picks X11 or, in some Wayland sessions, Wayland: either will do.
    if (platforms.isEmpty())
        platforms = QStringLiteral("xcb;wayland");
    QStringList missing;
    for (const QString &entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (name == u"xcb") {
            if (isSet("DISPLAY"))
                return {};
            missing << QStringLiteral("DISPLAY");
        } else if (name.startsWith(u"wayland")) {
            if (waylandReachable())
                return {};
            missing << QStringLiteral("WAYLAND_DISPLAY");
        } else {
            return {};
        }
    }
    if (missing.isEmpty())
        return {};
    missing.removeDuplicates();
    if (missing.size() == 1)
        return Failure(Message("no graphical display to show the window on (%1 is not set)").arg(missing[0]));
    return Failure(
        Message("no graphical display to show the window on (%1 and %2 are not set)").arg(missing[0]).arg(missing[1]));
}

DisplayFailureExit::DisplayFailureExit(std::function<QString()> lineStart)
{
    g_lineStart = std::move(lineStart);
    g_previousHandler = qInstallMessageHandler(holdUntilOpened);
}

DisplayFailureExit::~DisplayFailureExit()
{
    qInstallMessageHandler(g_previousHandler);
    g_lineStart = nullptr;
    for (const HeldMessage &held : std::exchange(g_held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        g_previousHandler(held.type, context, held.text);
    }
}
