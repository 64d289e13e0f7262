// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The start and end sequences against what the surroundings can do to them:
// planted links, foreign folders, full disks, a wrong password, files that
// are not files, a second copy from another session. Whatever happens, the
// protected files are the old ones or whole new ones, and the user is told.

#include "FullDisk.h"
#include "ProgramFixture.h"
#include "ShownIn.h"

#include "CaptionButton.h"
#include "DesignedControl.h"
#include "Program.h"
#include "uCreateMutex.h"
#include "uDlgCollatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray FrenchSettings = "[General]\r\nLeft=0\r\nTop=0\r\nLang=5\r\n";
const QByteArray GermanSettings = "[General]\r\nLeft=0\r\nTop=0\r\nLang=2\r\n";

void closeWindow(TDlgCollatz *window)
{
    Designed<CaptionButton>(window, "btnClose")->click();
}

void calculate(TDlgCollatz *window, const char *number)
{
    Designed<QLineEdit>(window, "edtNumero")->clear();
    QTest::keyClicks(Designed<QLineEdit>(window, "edtNumero"), QLatin1String(number));
    Designed<CaptionButton>(window, "btnCalc")->click();
}

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString joined(const QStringList &seen)
{
    return seen.join(QStringLiteral(" // "));
}

bool anyContains(const QStringList &seen, const QString &text)
{
    return std::any_of(seen.begin(), seen.end(), [&](const QString &s) { return s.contains(text); });
}

Message unusableSettings(const Installation &app)
{
    return Message("The settings file \"%1\" does not hold settings that can be read (a different CipherPassword in "
                   "quillora.conf, or a damaged file). The default settings are used and the file is left unchanged.")
        .arg(app.path(QStringLiteral("collatz.ini")));
}

// A full disk, by a file-size limit (EFBIG) or a small tmpfs (ENOSPC, root
// only), that starts when full() is called and ends with free().
class DiskFault
{
public:
    DiskFault(bool tmpfs, const Installation &app)
        : m_tmpfs(tmpfs)
        , m_app(app)
    {
    }
    void full(qint64 room)
    {
        if (m_tmpfs)
            m_disk->fillLeaving(room);
        else
            m_limit.emplace(room);
    }
    void free()
    {
        m_limit.reset();
        QFile::remove(m_app.path(QStringLiteral("filler")));
    }
    int error() const { return m_tmpfs ? ENOSPC : EFBIG; }
    // Mounts the tmpfs over the installation folder before anything is installed.
    bool mount()
    {
        if (!m_tmpfs)
            return true;
        m_disk = std::make_unique<SmallDisk>(m_app.folder(), 1024);
        return m_disk->mounted();
    }

private:
    bool m_tmpfs;
    const Installation &m_app;
    std::unique_ptr<SmallDisk> m_disk;
    std::optional<FileSizeLimit> m_limit;
};

} // namespace

class HostileTest : public QObject
{
    Q_OBJECT

private slots:
    // Links planted at or in the working folder are never followed: their
    // targets keep content and mode, and a link in place of the folder stops
    // the start with a message naming it.
    void plantedLinksAreNeverFollowed_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("toFolder");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("d links to a folder") << "d" << true << 1;
        QTest::newRow("d links to a file") << "d" << false << 1;
        QTest::newRow("d/collatz.db links to a file") << "d/collatz.db" << false << 0;
        QTest::newRow("d/collatz.dat links to a file") << "d/collatz.dat" << false << 0;
        QTest::newRow("d/collatz.db links to a folder") << "d/collatz.db" << true << 0;
    }
    void plantedLinksAreNeverFollowed()
    {
        QFETCH(QString, planted);
        QFETCH(bool, toFolder);
        QFETCH(int, exitCode);
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        const QString inside = toFolder ? target + QStringLiteral("/keep.txt") : target;
        if (toFolder)
            QDir().mkpath(target);
        QFile file(inside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
        file.close();
        ::chmod(QFile::encodeName(target).constData(), toFolder ? 0755 : 0644);
        QDir().mkpath(QFileInfo(app.path(planted)).path());
        QVERIFY(QFile::link(target, app.path(planted)));
        const QByteArray settings = app.read(QStringLiteral("collatz.ini"));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        ModalAnswerer answerer;
        MainWindowDriver driver([](TDlgCollatz *w) {
            calculate(w, "27");
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), exitCode);
        QCOMPARE(readAll(inside), QByteArray("the user's own file"));
        QCOMPARE(modeOf(target), toFolder ? 0755 : 0644);
        if (toFolder)
            QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("keep.txt")});
        if (exitCode == 1) {
            QVERIFY(!driver.acted);
            QCOMPARE(answerer.seen.size(), 1);
            const Message isLink = Message(
                                       "The working folder \"%1\" is a symbolic link. The program does not follow it; "
                                       "remove the link and start the program again.")
                                       .arg(app.path(planted));
            QVERIFY2(answerer.seen[0].contains(ShownIn(LanguageNumber::Portuguese, isLink)),
                     qPrintable(joined(answerer.seen)));
            QVERIFY(QFileInfo(app.path(planted)).isSymLink());
            QCOMPARE(app.read(QStringLiteral("collatz.ini")), settings);
            QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
        } else {
            QVERIFY(driver.acted);
            QVERIFY2(answerer.seen.isEmpty(), qPrintable(joined(answerer.seen)));
            QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
            QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), FrenchSettings);
            QCOMPARE(app.rowsInProtectedDatabase(), 0);
        }
    }

    // A working folder of our own is made private again; one of another
    // user is refused and left alone.
    void workFolderMustBeOurOwn_data()
    {
        QTest::addColumn<bool>("foreign");
        QTest::newRow("ours, open to all") << false;
        QTest::newRow("another user's") << true;
    }
    void workFolderMustBeOurOwn()
    {
        QFETCH(bool, foreign);
        if (foreign && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        app.write(QStringLiteral("d/theirs.txt"), "their file");
        ::chmod(QFile::encodeName(app.path(QStringLiteral("d"))).constData(), 0777);
        if (foreign)
            QVERIFY(::chown(QFile::encodeName(app.path(QStringLiteral("d"))).constData(), 65534, 65534) == 0);

        ModalAnswerer answerer;
        int modeWhileRunning = -1;
        MainWindowDriver driver([&](TDlgCollatz *w) {
            modeWhileRunning = modeOf(app.path(QStringLiteral("d")));
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), foreign ? 1 : 0);
        if (foreign) {
            QCOMPARE(answerer.seen.size(), 1);
            QVERIFY2(
                answerer.seen[0].contains(ShownIn(
                    LanguageNumber::Portuguese,
                    Message("The working folder \"%1\" belongs to another user. Remove it and start the program again.")
                        .arg(app.path(QStringLiteral("d"))))),
                qPrintable(answerer.seen[0]));
            QCOMPARE(modeOf(app.path(QStringLiteral("d"))), 0777);
            QCOMPARE(app.read(QStringLiteral("d/theirs.txt")), QByteArray("their file"));
        } else {
            QCOMPARE(modeWhileRunning, 0700);
            QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        }
    }

    // A full disk at start, during a calculation and during the end: the
    // protected files are the old ones or whole new ones, and the user sees
    // why, in the language of the stored settings.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<QByteArray>("plainSettings");
        QTest::addColumn<LanguageNumber>("language");
        for (const char *moment : {"start", "calculation", "end"}) {
            QTest::addRow("%s, file-size limit, German", moment)
                << QString::fromLatin1(moment) << false << GermanSettings << LanguageNumber::German;
            QTest::addRow("%s, small disk, French", moment)
                << QString::fromLatin1(moment) << true << FrenchSettings << LanguageNumber::French;
        }
    }
    void fullDisk()
    {
        QFETCH(QString, moment);
        QFETCH(bool, tmpfs);
        QFETCH(QByteArray, plainSettings);
        QFETCH(LanguageNumber, language);
        Installation app;
        DiskFault disk(tmpfs, app);
        if (!disk.mount())
            QSKIP("mounting a small disk needs root");
        app.installDatabase();
        app.installSettings(plainSettings);
        const QByteArray settings = app.read(QStringLiteral("collatz.ini"));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        ModalAnswerer answerer;
        MainWindowDriver driver([&](TDlgCollatz *w) {
            if (moment == u"calculation") {
                disk.full(QFileInfo(app.path(QStringLiteral("d/collatz.db"))).size() + 8192);
                calculate(w, "670617279");
                disk.free();
            } else if (moment == u"end") {
                calculate(w, "670617279");
                disk.full(16 * 1024);
            }
            closeWindow(w);
        });
        if (moment == u"start")
            disk.full(4096);
        const int exitCode = RunProgram(app.folder());
        disk.free();
        const QString seen = joined(answerer.seen);

        if (moment == u"start") {
            QCOMPARE(exitCode, 1);
            QVERIFY(!driver.acted);
            QVERIFY2(answerer.seen.size() == 1
                         && answerer.seen[0].contains(
                             ShownIn(language, cannotCreate(app.path(QStringLiteral("d/collatz.db")), disk.error()))),
                     qPrintable(seen));
        } else {
            QCOMPARE(exitCode, 0);
            QVERIFY(driver.acted);
        }
        if (moment == u"calculation") {
            // The database engine names the cause in its own words.
            const Message engineCause = Message(tmpfs ? "database or disk is full" : "disk I/O error");
            const QString stored = ShownIn(language,
                                           Message("Step %1 of the calculation could not be stored in \"%2\": %3. "
                                                   "The calculation was stopped and is not entered in the log."));
            QVERIFY2(answerer.seen.size() == 1 && answerer.seen[0].contains(stored.section(u'%', 0, 0))
                         && answerer.seen[0].contains(ShownIn(language, engineCause)),
                     qPrintable(seen));
            QCOMPARE(app.read(QStringLiteral("collatz.txt")), QByteArray());      // no entry for a cut-off trajectory
            QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), plainSettings); // whole new copies
            QCOMPARE(app.rowsInProtectedDatabase(), 0);
            QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        } else {
            QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
        }
        if (moment == u"end") {
            QVERIFY2(
                anyContains(answerer.seen,
                            ShownIn(language, cannotCreate(app.path(QStringLiteral("collatz.dll")), disk.error()))),
                qPrintable(seen));
            const QByteArray now = app.read(QStringLiteral("collatz.ini"));
            QVERIFY(now == settings || app.decipher(QStringLiteral("collatz.ini")) == plainSettings);
        }
        if (moment == u"start")
            QCOMPARE(app.read(QStringLiteral("collatz.ini")), settings);
        const QStringList hidden = app.entries().filter(QRegularExpression(QStringLiteral("^\\.")));
        QCOMPARE(hidden, QStringList{QStringLiteral(".quillora.lock")}); // no temporary file stays behind

        // With room again, the next run starts from the protected files.
        ModalAnswerer again;
        MainWindowDriver closer(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY2(again.seen.isEmpty(), qPrintable(joined(again.seen)));
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), plainSettings);
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
    }

    // A replacement killed half-way leaves its temporary file; the next
    // start removes it, and only files of that pattern: the user's own
    // dot-files beside the protected files stay.
    void leftoversOfAKilledEndAreRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed replacement of collatz.dll") << ".collatz.dll.quillora-Ab12Cd.tmp" << true;
        QTest::newRow("a killed replacement of collatz.ini") << ".collatz.ini.quillora-xYz789.tmp" << true;
        QTest::newRow("the user's backup of collatz.dll") << ".collatz.dll.backup" << false;
        QTest::newRow("the user's copy of collatz.ini") << ".collatz.ini.old" << false;
        QTest::newRow("six letters after the name") << ".collatz.dll.Ab12Cd" << false;
        QTest::newRow("the pattern without its ending") << ".collatz.dll.quillora-Ab12Cd" << false;
        QTest::newRow("another file") << "notes.txt" << false;
    }
    void leftoversOfAKilledEndAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        app.write(name, "left");
        ModalAnswerer answerer;
        MainWindowDriver driver(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 0);
        QStringList expected = {QStringLiteral(".quillora.lock"), QStringLiteral("collatz.dll"),
                                QStringLiteral("collatz.ini")};
        if (!removed)
            expected << name;
        expected.sort();
        QCOMPARE(app.entries(), expected);
        if (!removed)
            QCOMPARE(app.read(name), QByteArray("left"));
    }

    // Files that do not decipher under the installation's password are
    // reported and never written over; the run uses the default settings.
    void wrongPasswordLeavesBothFiles()
    {
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        const QByteArray settings = app.read(QStringLiteral("collatz.ini"));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));
        app.write(QStringLiteral("quillora.conf"), "[Installation]\nCipherPassword=not the one\n");

        ModalAnswerer answerer;
        QString closeCaption;
        MainWindowDriver driver([&](TDlgCollatz *w) {
            closeCaption = Designed<CaptionButton>(w, "btnClose")->text();
            calculate(w, "27");
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(driver.acted);
        QCOMPARE(closeCaption, QStringLiteral("Sair")); // the default language, not the stored French
        QVERIFY2(anyContains(answerer.seen, ShownIn(LanguageNumber::Portuguese, unusableSettings(app))),
                 qPrintable(joined(answerer.seen)));
        QVERIFY2(anyContains(answerer.seen, app.path(QStringLiteral("collatz.dll"))),
                 qPrintable(joined(answerer.seen)));
        QCOMPARE(app.read(QStringLiteral("collatz.ini")), settings);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);

        // With the right password again, nothing was lost.
        QFile::remove(app.path(QStringLiteral("quillora.conf")));
        ModalAnswerer again;
        MainWindowDriver french([&](TDlgCollatz *w) {
            closeCaption = Designed<CaptionButton>(w, "btnClose")->text();
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY2(again.seen.isEmpty(), qPrintable(joined(again.seen)));
        QCOMPARE(closeCaption, QStringLiteral("Sortir"));
    }

    // Files that are not files: a clear message each, no hang, nothing lost.
    void oddFilesAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString ini = QStringLiteral("collatz.ini");
        const QString conf = QStringLiteral("quillora.conf");
        // The start speaks Portuguese until the settings are read.
        QTest::newRow("collatz.ini is a folder") << ini << "folder" << 1 << "É uma pasta";
        QTest::newRow("collatz.ini is a FIFO") << ini << "fifo" << 1 << "Não é um ficheiro normal.";
        QTest::newRow("collatz.ini links to /dev/zero") << ini << "zero" << 1 << "Não é um ficheiro normal.";
        QTest::newRow("collatz.ini of 2 MiB") << ini << "large" << 0 << "não contém configurações legíveis";
        QTest::newRow("quillora.conf is a folder") << conf << "folder" << 0 << "É uma pasta";
        QTest::newRow("quillora.conf is a FIFO") << conf << "fifo" << 0 << "Não é um ficheiro normal.";
        QTest::newRow("quillora.conf links to /dev/zero") << conf << "zero" << 0 << "Não é um ficheiro normal.";
        QTest::newRow("quillora.conf of 2 MiB") << conf << "large" << 0 << "Tem mais de 1024 KiB";
    }
    void oddFilesAtStart()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Installation app;
        app.installDatabase();
        const QString path = app.path(name);
        const QByteArray large(2 * 1024 * 1024, 'x');
        if (kind == u"folder")
            QDir().mkpath(path);
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            app.write(name, large);
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        ModalAnswerer answerer;
        MainWindowDriver driver(closeWindow);
        QCOMPARE(RunProgram(app.folder()), exitCode);
        QCOMPARE(driver.acted, exitCode == 0);
        QVERIFY2(anyContains(answerer.seen, path) && anyContains(answerer.seen, message),
                 qPrintable(joined(answerer.seen)));
        const QFileInfo info(path);
        if (kind == u"folder")
            QVERIFY(info.isDir() && !info.isSymLink());
        else if (kind == u"fifo")
            QVERIFY(!info.isFile() && info.exists() && !info.isSymLink());
        else if (kind == u"zero")
            QCOMPARE(info.symLinkTarget(), QStringLiteral("/dev/zero"));
        else
            QVERIFY(app.read(name) == large);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
    }

    // An installation folder that cannot be written: a clear message, and
    // every file stays as it was.
    void readOnlyInstallation()
    {
        Installation app;
        std::unique_ptr<SmallDisk> disk;
        if (::geteuid() == 0) { // root writes anywhere the file system lets it
            disk = std::make_unique<SmallDisk>(app.folder());
            QVERIFY(disk->mounted());
        }
        app.installDatabase();
        app.installSettings(FrenchSettings);
        const QStringList before = app.entries();
        const QByteArray settings = app.read(QStringLiteral("collatz.ini"));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));
        if (disk)
            disk->makeReadOnly();
        else
            QFile::setPermissions(app.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        ModalAnswerer answerer;
        MainWindowDriver driver(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 1);
        QVERIFY(!driver.acted);
        QCOMPARE(answerer.seen.size(), 1);
        const Message notCreated = Message("Cannot create the working folder \"%1\". %2")
                                       .arg(app.path(QStringLiteral("d")))
                                       .arg(SystemCause(disk ? EROFS : EACCES));
        QVERIFY2(answerer.seen[0].contains(ShownIn(LanguageNumber::Portuguese, notCreated)),
                 qPrintable(answerer.seen[0]));
        QCOMPARE(app.entries(), before);
        QCOMPARE(app.read(QStringLiteral("collatz.ini")), settings);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
        if (!disk)
            QFile::setPermissions(app.folder(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void pathWithSpacesAndLetters()
    {
        Installation app(QStringLiteral("Meus cálculos/Ünïcödé ñ 数"));
        app.installDatabase();
        app.installSettings(FrenchSettings);
        ModalAnswerer answerer;
        MainWindowDriver driver([](TDlgCollatz *w) {
            calculate(w, "27");
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY2(answerer.seen.isEmpty(), qPrintable(joined(answerer.seen)));
        QCOMPARE(app.entries(),
                 (QStringList{QStringLiteral(".quillora.lock"), QStringLiteral("collatz.dll"),
                              QStringLiteral("collatz.ini"), QStringLiteral("collatz.txt")}));
        QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), FrenchSettings);
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
    }

    // No two copies share one working folder, whatever session they run in.
    void secondCopyIsRefused_data()
    {
        QTest::addColumn<bool>("sameSession");
        QTest::addColumn<bool>("sameInstallation");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same session, same installation") << true << true << true;
        QTest::newRow("another session, same installation") << false << true << true;
        QTest::newRow("same session, another installation") << true << false << true;
        QTest::newRow("another session, another installation") << false << false << false;
    }
    void secondCopyIsRefused()
    {
        QFETCH(bool, sameSession);
        QFETCH(bool, sameInstallation);
        QFETCH(bool, refused);
        QTemporaryDir folders;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto session = [&](const char *name) {
            const QString runtime = folders.filePath(QLatin1String(name));
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        };
        Installation first;
        Installation other;
        session("first");
        std::optional<SingleInstanceGuard> running(std::in_place, first.folder());
        QVERIFY(!running->alreadyExisted());
        session(sameSession ? "first" : "second");
        const QStringList before = first.entries();
        {
            const SingleInstanceGuard second(sameInstallation ? first.folder() : other.folder());
            QCOMPARE(second.alreadyExisted(), refused);
        }
        QCOMPARE(first.entries(), before); // the first copy made the guard's lock file, the second nothing
        running.reset();
        const SingleInstanceGuard afterwards(first.folder());
        QVERIFY(!afterwards.alreadyExisted());
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }
};

QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
