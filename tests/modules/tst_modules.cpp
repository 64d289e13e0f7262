// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The optional modules: each loads and serves its interface; a missing or
// foreign module file is a clear failure of the one action that needs it,
// never a crash.

#include "ChartPrintModule.h"
#include "HttpFetch.h"
#include "HttpModule.h"
#include "ProgramModule.h"
#include "ResultCheck.h"
#include "SoundModule.h"
#include "WaveList.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class ModulesTest : public QObject
{
    Q_OBJECT

    QString m_builtFolder;

    // Fetches from a port nobody listens on; returns the error it ends with.
    static QString failedFetch()
    {
        HttpFetch fetch(QUrl(QStringLiteral("http://127.0.0.1:9/")), {1024});
        QSignalSpy finished(&fetch, &HttpFetch::finished);
        if (!finished.wait(30000))
            return QStringLiteral("(no end)");
        if (finished.size() != 1 || finished[0][0].toBool())
            return QStringLiteral("(not one failure)");
        return fetch.errorString();
    }

private slots:
    void initTestCase() { m_builtFolder = ProgramModuleFolder(); }
    void cleanup() { SetProgramModuleFolder(m_builtFolder); }

    void builtModulesServeTheirInterfaces()
    {
        QVERIFY_OK(ProgramModuleInterface<HttpModule>(QStringLiteral("quillora-http")));
        QVERIFY_OK(ProgramModuleInterface<ChartPrintModule>(QStringLiteral("quillora-print")));
        QVERIFY_OK(ProgramModuleInterface<SoundModule>(QStringLiteral("quillora-sound")));
        const auto wrong = ProgramModuleInterface<SoundModule>(QStringLiteral("quillora-http"));
        QVERIFY(!wrong);
        const QString why = wrong.error().english();
        QVERIFY2(why.contains(QStringLiteral("not the module")), qPrintable(why));
        // A fetch through the module reaches libcurl, which finds no server.
        QVERIFY2(failedFetch().contains(QStringLiteral("onnect")), qPrintable(failedFetch()));
    }

    void unusableModuleFiles_data()
    {
        QTest::addColumn<QString>("planted"); // what lies at quillora-http.so; empty: nothing
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << "quillora-http.so";
        QTest::newRow("another module") << "quillora-sound.so"
                                        << "not the module this version of the program needs";
        QTest::newRow("not a library") << "garbage"
                                       << "quillora-http.so";
    }
    void unusableModuleFiles()
    {
        QFETCH(QString, planted);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("quillora-http.so"));
        if (planted == u"garbage") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (!planted.isEmpty()) {
            QVERIFY(QFile::copy(m_builtFolder + u'/' + planted, target));
        }
        SetProgramModuleFolder(folder.path());

        const QString error = failedFetch();
        QVERIFY2(error.startsWith(QStringLiteral("the program's network module could not be loaded: ")),
                 qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // No sound module: notices are silent and nothing waits.
        WaveList sounds(nullptr);
        sounds.play(0);
        sounds.play(1);
    }
};

QTEST_MAIN(ModulesTest)
#include "tst_modules.moc"
