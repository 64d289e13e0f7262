// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The program on the installation folder given, ended abruptly once its
// main window has calculated 27: by a library calling exit(3), by an
// exception that no handler catches (a std::exception, or a value of
// another type), or by qFatal(). Run by tst_shared.
//   abrupt_end FOLDER exit|exception|other|fatal

#include "ProgramFixture.h"

#include "uDlgCollatz.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray how = argv[2];
    const auto calculateThenEnd = [how](TDlgCollatz *window) {
        Calculate(window, "27");
        QTimer::singleShot(0, [how] {
            if (how == "exit")
                std::exit(3);
            if (how == "fatal")
                qFatal("a fatal error in an event handler");
            if (how == "other")
                throw 42;
            throw std::runtime_error("thrown by an event handler");
        });
    };
    return RunProgramOnce(folder, calculateThenEnd).exitCode; // the first start's warning is answered
}
