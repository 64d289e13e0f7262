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

namespace {

// The messages one log category writes while it lives.
class CategoryLog
{
public:
    explicit CategoryLog(const char *category)
        : m_category(category)
        , m_previous(qInstallMessageHandler(record))
    {
        s_current = this;
    }
    ~CategoryLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    CategoryLog(const CategoryLog &) = delete;
    CategoryLog &operator=(const CategoryLog &) = delete;

    QStringList lines;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_current && qstrcmp(context.category, s_current->m_category) == 0)
            s_current->lines << text;
        if (s_current)
            s_current->m_previous(type, context, text);
    }

    inline static CategoryLog *s_current = nullptr;
    const char *m_category;
    QtMessageHandler m_previous;
};

} // namespace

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
        return fetch.failure().english();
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
        QVERIFY2(why.contains(QStringLiteral("another module")), qPrintable(why));
        // A fetch through the module reaches libcurl, which finds no server.
        QVERIFY2(failedFetch().contains(QStringLiteral("onnect")), qPrintable(failedFetch()));
    }

    void unusableModuleFiles_data()
    {
        QTest::addColumn<QString>("planted"); // what lies at quillora-http.so; empty: nothing
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << "the file quillora-http.so is missing";
        QTest::newRow("another module") << "quillora-sound.so"
                                        << "quillora-http.so is another module, not the one this version of the "
                                           "program needs";
        QTest::newRow("not a library") << "garbage"
                                       << "quillora-http.so is not a module file: it is damaged or of another kind";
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
        QVERIFY2(error.startsWith(QStringLiteral("the program's network module cannot be loaded (")),
                 qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // No sound module either: notices are silent, the module is looked
        // for once, and the log says why.
        const CategoryLog log("quillora.files");
        WaveList sounds(nullptr);
        sounds.play(0);
        sounds.play(1);
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines[0].startsWith(QStringLiteral("no sounds: ")), qPrintable(log.lines[0]));
        QVERIFY2(log.lines[0].contains(QStringLiteral("quillora-sound.so")), qPrintable(log.lines[0]));
    }
};

QTEST_MAIN(ModulesTest)
#include "tst_modules.moc"
