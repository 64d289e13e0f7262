// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "DisplayCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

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

QString g_lineStart;
QtMessageHandler g_previousHandler = nullptr;

void exitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        g_previousHandler(type, context, message);
        return;
    }
    const QString line = g_lineStart + QStringLiteral(" (") + message.section(u'\n', 0, 0).trimmed() + u')';
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

QString MissingDisplay(const QString &platformArgument)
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
    return QStringLiteral("no graphical display to show the window on (%1 not set)")
        .arg(missing.join(QStringLiteral(" and ")) + (missing.size() > 1 ? QStringLiteral(" are") : QStringLiteral(" is")));
}

DisplayFailureExit::DisplayFailureExit(const QString &lineStart)
{
    g_lineStart = lineStart;
    g_previousHandler = qInstallMessageHandler(exitOnFatal);
}

DisplayFailureExit::~DisplayFailureExit()
{
    qInstallMessageHandler(g_previousHandler);
}
