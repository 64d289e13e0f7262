// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The start and end sequences against what the surroundings can do to them:
// planted links, foreign folders, full disks, a wrong password, files that
// are not files, a second copy from another session. Whatever happens, the
// protected files are the old ones or whole new ones, and the user is told.

#include "FullDisk.h"
#include "ProgramFixture.h"
#include "ResultCheck.h"
#include "ShownIn.h"

#include "CaptionButton.h"
#include "CaptionLabel.h"
#include "CipherFile.h"
#include "DesignedControl.h"
#include "EmptyDatabase.h"
#include "InstallationSettings.h"
#include "Program.h"
#include "uCreateMutex.h"
#include "uDlgCollatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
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
const QByteArray PortugueseSettings = "[General]\r\nLeft=0\r\nTop=0\r\nLang=1\r\n";

void calculateAndClose(TDlgCollatz *window)
{
    Calculate(window, "27");
    CloseWindow(window);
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

// A file or folder of the user's elsewhere, and a link to it planted
// where the program looks.
class PlantedLink
{
public:
    PlantedLink(const QString &where, bool toFolder)
        : m_target(m_elsewhere.filePath(QStringLiteral("target")))
        , m_inside(toFolder ? m_target + QStringLiteral("/keep.txt") : m_target)
        , m_toFolder(toFolder)
    {
        if (toFolder)
            QDir().mkpath(m_target);
        QFile file(m_inside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
        file.close();
        ::chmod(QFile::encodeName(m_target).constData(), toFolder ? 0755 : 0644);
        QDir().mkpath(QFileInfo(where).path());
        QVERIFY(QFile::link(m_target, where));
    }
    // The target keeps its content and mode, and nothing is added to it.
    void checkTargetUntouched() const
    {
        QCOMPARE(readAll(m_inside), QByteArray("the user's own file"));
        QCOMPARE(modeOf(m_target), m_toFolder ? 0755 : 0644);
        if (m_toFolder)
            QCOMPARE(QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("keep.txt")});
    }

private:
    QTemporaryDir m_elsewhere;
    QString m_target;
    QString m_inside;
    bool m_toFolder;
};

// An installation whose working folder, ours, is left open to all and
// holds a file.
void installWithOpenWorkFolder(Installation &app)
{
    app.installDatabase();
    app.installSettings(FrenchSettings);
    app.write(QStringLiteral("d/theirs.txt"), "their file");
    ::chmod(QFile::encodeName(app.path(QStringLiteral("d"))).constData(), 0777);
}

// The current row's value in a column, as QFETCH reads it.
template <typename T>
T Fetched(const char *column)
{
    return *static_cast<T *>(QTest::qData(column, qMetaTypeId<T>()));
}

// An installation with the row's settings on the row's disk, which the test
// fills.
class OnFullDisk
{
public:
    OnFullDisk()
        : tmpfs(Fetched<bool>("tmpfs"))
        , plainSettings(Fetched<QByteArray>("plainSettings"))
        , language(Fetched<LanguageNumber>("language"))
        , disk(tmpfs, app)
    {
    }

    // False when the disk cannot be made: a small disk needs root.
    bool install()
    {
        if (!disk.mount())
            return false;
        app.installDatabase();
        app.installSettings(plainSettings);
        settings = app.read(QStringLiteral("collatz.ini"));
        database = app.read(QStringLiteral("collatz.dll"));
        return true;
    }

    // No temporary file stays behind, and with room again the next run
    // starts from the protected files.
    void checkNextRunStartsFromTheProtectedFiles() const
    {
        const QStringList hidden = app.entries().filter(QRegularExpression(QStringLiteral("^\\.")));
        QCOMPARE(hidden, QStringList{QStringLiteral(".quillora.lock")});
        const ProgramRun again = RunProgramOnce(app.folder());
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.boxes.isEmpty(), qPrintable(joined(again.boxes)));
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), plainSettings);
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
    }

    const bool tmpfs; // a small disk (ENOSPC), or a file-size limit (EFBIG)
    const QByteArray plainSettings;
    const LanguageNumber language; // the settings' language
    Installation app;
    DiskFault disk;
    QByteArray settings; // the protected files before the run
    QByteArray database;
};

// What lies where the program reads a file when it is not a regular file
// of a readable size: how it is made, and whether it is still as made.
struct OddFile
{
    bool (*plant)(const QString &path);
    bool (*isStillThere)(const QString &path);
};

const QByteArray LargeFile(2 * 1024 * 1024, 'x');

const OddFile Folder{[](const QString &path) { return QDir().mkpath(path); },
                     [](const QString &path) {
                         const QFileInfo info(path);
                         return info.isDir() && !info.isSymLink();
                     }};
const OddFile Fifo{[](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
                   [](const QString &path) {
                       const QFileInfo info(path);
                       return !info.isFile() && info.exists() && !info.isSymLink();
                   }};
const OddFile LinkToZero{[](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
                         [](const QString &path) { return QFileInfo(path).symLinkTarget() == u"/dev/zero"; }};
const OddFile Large{[](const QString &path) {
                        QFile file(path);
                        return file.open(QIODevice::WriteOnly) && file.write(LargeFile) == LargeFile.size();
                    },
                    [](const QString &path) { return readAll(path) == LargeFile; }};

} // namespace

Q_DECLARE_METATYPE(OddFile)

class HostileTest : public QObject
{
    Q_OBJECT

private slots:
    // A link in place of the working folder stops the start with a message
    // naming it; its target keeps content and mode, and the protected files
    // stay as they were.
    void linkInPlaceOfTheWorkFolderStopsTheStart_data()
    {
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("d links to a folder") << true;
        QTest::newRow("d links to a file") << false;
    }
    void linkInPlaceOfTheWorkFolderStopsTheStart()
    {
        QFETCH(bool, toFolder);
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        const PlantedLink link(app.path(QStringLiteral("d")), toFolder);
        const QByteArray settings = app.read(QStringLiteral("collatz.ini"));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        const ProgramRun run = RunProgramOnce(app.folder(), calculateAndClose);
        QCOMPARE(run.exitCode, 1);
        link.checkTargetUntouched();
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        const Message isLink = Message("The working folder \"%1\" is a symbolic link. The program does not follow it; "
                                       "remove the link and start the program again.")
                                   .arg(app.path(QStringLiteral("d")));
        QVERIFY2(run.boxes[0].contains(ShownIn(LanguageNumber::Portuguese, isLink)), qPrintable(joined(run.boxes)));
        QVERIFY(QFileInfo(app.path(QStringLiteral("d"))).isSymLink());
        QCOMPARE(app.read(QStringLiteral("collatz.ini")), settings);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
    }

    // Links planted in the working folder are removed, never followed:
    // their targets keep content and mode, and the run goes on.
    void linksInTheWorkFolderAreNeverFollowed_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("d/collatz.db links to a file") << "d/collatz.db" << false;
        QTest::newRow("d/collatz.dat links to a file") << "d/collatz.dat" << false;
        QTest::newRow("d/collatz.db links to a folder") << "d/collatz.db" << true;
    }
    void linksInTheWorkFolderAreNeverFollowed()
    {
        QFETCH(QString, planted);
        QFETCH(bool, toFolder);
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        const PlantedLink link(app.path(planted), toFolder);

        const ProgramRun run = RunProgramOnce(app.folder(), calculateAndClose);
        QCOMPARE(run.exitCode, 0);
        link.checkTargetUntouched();
        QVERIFY(run.acted);
        QVERIFY2(run.boxes.isEmpty(), qPrintable(joined(run.boxes)));
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), FrenchSettings);
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
    }

    // A working folder of our own is made private again; one of another
    // user is refused and left alone.
    void openWorkFolderOfOurOwnIsMadePrivate()
    {
        Installation app;
        installWithOpenWorkFolder(app);
        int modeWhileRunning = -1;
        const ProgramRun run = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            modeWhileRunning = modeOf(app.path(QStringLiteral("d")));
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(modeWhileRunning, 0700);
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void workFolderOfAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        Installation app;
        installWithOpenWorkFolder(app);
        QVERIFY(::chown(QFile::encodeName(app.path(QStringLiteral("d"))).constData(), 65534, 65534) == 0);

        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(
            run.boxes[0].contains(ShownIn(
                LanguageNumber::Portuguese,
                Message("The working folder \"%1\" belongs to another user. Remove it and start the program again.")
                    .arg(app.path(QStringLiteral("d"))))),
            qPrintable(run.boxes[0]));
        QCOMPARE(modeOf(app.path(QStringLiteral("d"))), 0777);
        QCOMPARE(app.read(QStringLiteral("d/theirs.txt")), QByteArray("their file"));
    }

    // A full disk at start, during a calculation and during the end: the
    // protected files are the old ones or whole new ones, and the user sees
    // why, in the language of the stored settings.
    void fullDiskAtStart_data() { fullDiskRows(); }
    void fullDiskAtStart()
    {
        OnFullDisk f;
        if (!f.install())
            QSKIP("mounting a small disk needs root");
        f.disk.full(4096);
        const ProgramRun run = RunProgramOnce(f.app.folder());
        f.disk.free();
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QVERIFY2(run.boxes.size() == 1
                     && run.boxes[0].contains(
                         ShownIn(f.language, cannotCreate(f.app.path(QStringLiteral("d/collatz.db")), f.disk.error()))),
                 qPrintable(joined(run.boxes)));
        QCOMPARE(f.app.read(QStringLiteral("collatz.dll")), f.database);
        QCOMPARE(f.app.read(QStringLiteral("collatz.ini")), f.settings);
        f.checkNextRunStartsFromTheProtectedFiles();
    }

    void fullDiskDuringACalculation_data() { fullDiskRows(); }
    void fullDiskDuringACalculation()
    {
        OnFullDisk f;
        if (!f.install())
            QSKIP("mounting a small disk needs root");
        const ProgramRun run = RunProgramOnce(f.app.folder(), [&](TDlgCollatz *w) {
            f.disk.full(QFileInfo(f.app.path(QStringLiteral("d/collatz.db"))).size() + 8192);
            Calculate(w, "670617279");
            f.disk.free();
            CloseWindow(w);
        });
        f.disk.free();
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        // The database engine names the cause in its own words.
        const Message engineCause = Message(f.tmpfs ? "database or disk is full" : "disk I/O error");
        const QString stored = ShownIn(f.language,
                                       Message("Step %1 of the calculation could not be stored in \"%2\": %3. "
                                               "The calculation was stopped and is not entered in the log."));
        QVERIFY2(run.boxes.size() == 1 && run.boxes[0].contains(stored.section(u'%', 0, 0))
                     && run.boxes[0].contains(ShownIn(f.language, engineCause)),
                 qPrintable(joined(run.boxes)));
        QCOMPARE(f.app.read(QStringLiteral("collatz.txt")), QByteArray());        // no entry for a cut-off trajectory
        QCOMPARE(f.app.decipher(QStringLiteral("collatz.ini")), f.plainSettings); // whole new copies
        QCOMPARE(f.app.rowsInProtectedDatabase(), 0);
        QVERIFY(!QFileInfo::exists(f.app.path(QStringLiteral("d"))));
        f.checkNextRunStartsFromTheProtectedFiles();
    }

    void fullDiskAtTheEnd_data() { fullDiskRows(); }
    void fullDiskAtTheEnd()
    {
        OnFullDisk f;
        if (!f.install())
            QSKIP("mounting a small disk needs root");
        const ProgramRun run = RunProgramOnce(f.app.folder(), [&](TDlgCollatz *w) {
            Calculate(w, "670617279");
            f.disk.full(16 * 1024);
            CloseWindow(w);
        });
        f.disk.free();
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QCOMPARE(f.app.read(QStringLiteral("collatz.dll")), f.database);
        QVERIFY2(
            anyContains(run.boxes,
                        ShownIn(f.language, cannotCreate(f.app.path(QStringLiteral("collatz.dll")), f.disk.error()))),
            qPrintable(joined(run.boxes)));
        const QByteArray now = f.app.read(QStringLiteral("collatz.ini"));
        QVERIFY(now == f.settings || f.app.decipher(QStringLiteral("collatz.ini")) == f.plainSettings);
        f.checkNextRunStartsFromTheProtectedFiles();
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
        // The program writes the pattern in one case only; a file system
        // that ignores case is no reason to take a user's file.
        QTest::newRow("the pattern in capitals") << ".COLLATZ.DLL.QUILLORA-ABCDEF.TMP" << false;
        QTest::newRow("the name in another case") << ".Collatz.dll.quillora-abcdef.tmp" << false;
        QTest::newRow("the ending in another case") << ".collatz.ini.quillora-Ab12Cd.TMP" << false;
        QTest::newRow("a sign among the six letters") << ".collatz.dll.quillora-Ab-2Cd.tmp" << false;
        QTest::newRow("seven letters") << ".collatz.dll.quillora-Ab12Cde.tmp" << false;
    }
    void leftoversOfAKilledEndAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        Installation app;
        app.installDatabase();
        app.installSettings(FrenchSettings);
        app.write(name, "left");
        QCOMPARE(RunProgramOnce(app.folder()).exitCode, 0);
        QStringList expected = {QStringLiteral(".quillora.lock"), QStringLiteral("collatz.dll"),
                                QStringLiteral("collatz.ini")};
        if (!removed)
            expected << name;
        expected.sort();
        QCOMPARE(app.entries(), expected);
        if (!removed)
            QCOMPARE(app.read(name), QByteArray("left"));
    }

    // A database that cannot be used is a state the window knows: Calculate
    // says so and why, and neither claims a calculation nor writes the log;
    // the protected file stays as it was.
    void unreadableDatabaseRefusesCalculate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("cause"); // in the box, in Portuguese
        QTest::newRow("another CipherPassword") << "password"
                                                << "o ficheiro não é uma base de dados";
        QTest::newRow("a damaged file") << "damaged"
                                        << "o ficheiro não é uma base de dados";
        QTest::newRow("another build: table numero of another shape") << "shape"
                                                                      << "no such column";
    }
    void unreadableDatabaseRefusesCalculate()
    {
        QFETCH(QString, how);
        QFETCH(QString, cause);
        Installation app;
        app.installSettings(PortugueseSettings);
        installUnusableDatabase(app, how);
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));
        QString totals = QStringLiteral("<not read>");
        const ProgramRun run = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            Calculate(w, "871");
            totals = Designed<CaptionLabel>(w, "lblTotal")->Caption();
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        const QString notUsable = ShownIn(
            LanguageNumber::Portuguese,
            Message("The database cannot be used, so nothing was calculated and the log was not written. %1"));
        // The start's box and Calculate's, each naming the file and the cause.
        QCOMPARE(run.boxes.size(), 2);
        QVERIFY2(run.boxes[1].contains(notUsable.section(u'%', 0, 0))
                     && run.boxes[1].contains(app.path(QStringLiteral("collatz.dll"))) && run.boxes[1].contains(cause),
                 qPrintable(joined(run.boxes)));
        QCOMPARE(totals, QString());
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("collatz.txt"))));
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
    }

    // After a crash (SIGSEGV, SIGABRT, SIGKILL) the working folder still
    // holds the plain copies of that run. The next start removes them before
    // anything else, whatever it goes on to do: here it stops because the
    // database is missing, and the crashed run's plain database is gone.
    void plainCopiesOfACrashedRunAreRemovedFirst()
    {
        Installation app;
        app.installSettings(FrenchSettings);
        app.write(QStringLiteral("d/collatz.db"), "the plain database of a crashed run");
        app.write(QStringLiteral("d/collatz.dat"), GermanSettings);
        app.write(QStringLiteral("d/collatz.db-journal"), "its journal");
        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.acted);
        QCOMPARE(
            run.boxes,
            QStringList{StartWarnings::Caption + u'|' + QString(StartWarnings::DatabaseMissing).replace(u'\r', u'\n')});
        QCOMPARE(QDir(app.path(QStringLiteral("d"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("collatz.dat")});
        QCOMPARE(app.read(QStringLiteral("d/collatz.dat")), FrenchSettings); // deciphered anew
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

        QString closeCaption;
        const ProgramRun run = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            closeCaption = Designed<CaptionButton>(w, "btnClose")->text();
            Calculate(w, "27");
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QCOMPARE(closeCaption, QStringLiteral("Sair")); // the default language, not the stored French
        QVERIFY2(anyContains(run.boxes, ShownIn(LanguageNumber::Portuguese, unusableSettings(app))),
                 qPrintable(joined(run.boxes)));
        QVERIFY2(anyContains(run.boxes, app.path(QStringLiteral("collatz.dll"))), qPrintable(joined(run.boxes)));
        QCOMPARE(app.read(QStringLiteral("collatz.ini")), settings);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);

        // With the right password again, nothing was lost.
        QFile::remove(app.path(QStringLiteral("quillora.conf")));
        const ProgramRun again = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            closeCaption = Designed<CaptionButton>(w, "btnClose")->text();
            CloseWindow(w);
        });
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.boxes.isEmpty(), qPrintable(joined(again.boxes)));
        QCOMPARE(closeCaption, QStringLiteral("Sortir"));
    }

    // Files that are not files: a clear message each, no hang, nothing lost.
    void oddFilesAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OddFile>("odd");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString ini = QStringLiteral("collatz.ini");
        const QString conf = QStringLiteral("quillora.conf");
        // The start speaks Portuguese until the settings are read.
        QTest::newRow("collatz.ini is a folder") << ini << Folder << 1 << "É uma pasta";
        QTest::newRow("collatz.ini is a FIFO") << ini << Fifo << 1 << "Não é um ficheiro normal.";
        QTest::newRow("collatz.ini links to /dev/zero") << ini << LinkToZero << 1 << "Não é um ficheiro normal.";
        QTest::newRow("collatz.ini of 2 MiB") << ini << Large << 0 << "não contém configurações legíveis";
        QTest::newRow("quillora.conf is a folder") << conf << Folder << 0 << "É uma pasta";
        QTest::newRow("quillora.conf is a FIFO") << conf << Fifo << 0 << "Não é um ficheiro normal.";
        QTest::newRow("quillora.conf links to /dev/zero") << conf << LinkToZero << 0 << "Não é um ficheiro normal.";
        QTest::newRow("quillora.conf of 2 MiB") << conf << Large << 0 << "Tem mais de 1024 KiB";
    }
    void oddFilesAtStart()
    {
        QFETCH(QString, name);
        QFETCH(OddFile, odd);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Installation app;
        app.installDatabase();
        const QString path = app.path(name);
        QVERIFY(odd.plant(path));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.acted, exitCode == 0);
        QVERIFY2(anyContains(run.boxes, path) && anyContains(run.boxes, message), qPrintable(joined(run.boxes)));
        QVERIFY2(odd.isStillThere(path), qPrintable(path));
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

        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        const Message notCreated = Message("Cannot create the working folder \"%1\". %2.")
                                       .arg(app.path(QStringLiteral("d")))
                                       .arg(SystemCause(disk ? EROFS : EACCES));
        QVERIFY2(run.boxes[0].contains(ShownIn(LanguageNumber::Portuguese, notCreated)), qPrintable(run.boxes[0]));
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
        const ProgramRun run = RunProgramOnce(app.folder(), calculateAndClose);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.boxes.isEmpty(), qPrintable(joined(run.boxes)));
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

private:
    // A collatz.dll that deciphers to no usable database: enciphered with
    // another password, damaged, or holding table numero of another shape.
    static void installUnusableDatabase(Installation &app, const QString &how)
    {
        const QString plain = app.path(QStringLiteral("plain.db"));
        if (how == u"shape") {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(plain);
            QVERIFY(db.open());
            // Deliberately not the program's table.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE numero (numero INTEGER, texto TEXT)")));
            db.close();
        } else {
            QVERIFY_OK(CreateEmptyDatabase(plain));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        if (how == u"damaged") {
            QFile file(plain);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.write(QByteArray(100, '\x5a')) == 100); // over the header
        }
        QVERIFY_OK(CipherFile(plain, app.path(QStringLiteral("collatz.dll")),
                              how == u"password" ? QStringLiteral("another password")
                                                 : InstallationSettings::DefaultCipherPassword,
                              true));
        QFile::remove(plain);
    }

    // The two ways a disk fills, each with its stored language.
    static void fullDiskRows()
    {
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<QByteArray>("plainSettings");
        QTest::addColumn<LanguageNumber>("language");
        QTest::newRow("file-size limit, German") << false << GermanSettings << LanguageNumber::German;
        QTest::newRow("small disk, French") << true << FrenchSettings << LanguageNumber::French;
    }
};

QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
