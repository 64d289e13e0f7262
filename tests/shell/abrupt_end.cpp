// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The program on the installation folder given, ended abruptly once its
// main window has calculated 27: by a library calling exit(3), or by an
// exception that no handler catches. Run by tst_shared.
//   abrupt_end FOLDER exit|exception

#include "ModalAnswerer.h"
#include "ProgramFixture.h"

#include "CaptionButton.h"
#include "DesignedControl.h"
#include "Program.h"
#include "uDlgCollatz.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool byExit = QByteArray(argv[2]) == "exit";
    ModalAnswerer answerer; // the first start's warning
    MainWindowDriver driver([byExit](TDlgCollatz *window) {
        QTest::keyClicks(Designed<QLineEdit>(window, "edtNumero"), QStringLiteral("27"));
        Designed<CaptionButton>(window, "btnCalc")->click();
        QTimer::singleShot(0, [byExit] {
            if (byExit)
                std::exit(3);
            throw std::runtime_error("thrown by an event handler");
        });
    });
    return RunProgram(folder);
}
