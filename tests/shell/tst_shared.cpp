// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The user's files as a multi-user system shares them: copies started from
// other sessions, root on a user's files, the companion tool beside a
// running program, abrupt ends, paths the database engine cannot take and
// databases of another shape. Whatever happens, no file is lost, handed to
// another owner or left in the clear, and the user is told why.

#include "FullDisk.h"
#include "ProgramFixture.h"
#include "ResultCheck.h"

#include "CipherFile.h"
#include "EmptyDatabase.h"
#include "FolderLock.h"
#include "InstallationSettings.h"
#include "Program.h"
#include "uCreateMutex.h"
#include "uDlgCollatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

QString joined(const QStringList &seen)
{
    return seen.join(QStringLiteral(" // "));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

uid_t ownerOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_uid : uid_t(-1);
}

// Runs the rest of a test in another session: another runtime folder.
class OtherSession
{
public:
    OtherSession()
        : m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        QFile::setPermissions(m_folder.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path()));
    }
    ~OtherSession() { qputenv("XDG_RUNTIME_DIR", m_old); }

private:
    QTemporaryDir m_folder;
    QByteArray m_old;
};

// The files of a running copy that a second one must leave alone.
QByteArray workingFiles(const AppPaths &paths)
{
    return readAll(paths.workingDatabase()) + readAll(paths.workingSettings());
}

QString cipherTool()
{
    return QStringLiteral(QUILLORA_APP_DIR "/quillora-cipher");
}

} // namespace

class SharedTest : public QObject
{
    Q_OBJECT

private slots:
    // A first start holds the guard from its beginning: a copy started from
    // the same or another session (a second login, sudo -u, a remote
    // session) shows the notice and leaves the running copy's files alone.
    void firstStartIsGuarded_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("otherSession");
        QTest::newRow("installed, same session") << true << false;
        QTest::newRow("installed, another session") << true << true;
        QTest::newRow("portable, same session") << false << false;
        QTest::newRow("portable, another session") << false << true;
    }
    void firstStartIsGuarded()
    {
        QFETCH(bool, installed);
        QFETCH(bool, otherSession);
        InstalledPrefix prefix;
        Installation portable;
        portable.installDatabase();
        const AppPaths paths = installed ? prefix.paths : AppPaths(portable.folder());
        QVERIFY(!installed || !QFileInfo::exists(paths.appFolder));

        int secondExit = -1;
        QByteArray before, after;
        const ProgramRun run = RunProgramOnce(paths, [&](TDlgCollatz *w) {
            Calculate(w, "27");
            before = workingFiles(paths);
            {
                std::optional<OtherSession> session;
                if (otherSession)
                    session.emplace();
                secondExit = RunProgram(paths);
            }
            after = workingFiles(paths);
            Calculate(w, "97");
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QCOMPARE(secondExit, 0);
        QVERIFY2(run.boxes.contains(u'|' + SingleInstanceGuard::RunningNotice), qPrintable(joined(run.boxes)));
        QVERIFY(!before.isEmpty());
        QCOMPARE(after, before);
        QVERIFY(!QFileInfo::exists(paths.workFolder()));
        QVERIFY(QFileInfo(paths.protectedSettings()).isFile());
        QVERIFY(readAll(paths.log()).contains("27\r\n") && readAll(paths.log()).contains("97\r\n"));
    }

    // Only the user who may write the lock file can hold it: it is private,
    // and a lock file that is a link or another user's stops the start.
    void lockFileIsMadePrivate_data()
    {
        QTest::addColumn<bool>("openToAll");
        QTest::newRow("none: a private one is made") << false;
        QTest::newRow("open to all: made private") << true;
    }
    void lockFileIsMadePrivate()
    {
        QFETCH(bool, openToAll);
        Installation app;
        app.installDatabase();
        const QString lock = app.path(FolderLock::FileName);
        if (openToAll)
            plantOpenLockFile(app);
        int modeWhileRunning = -1;
        const ProgramRun run = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            struct stat info;
            if (::lstat(QFile::encodeName(lock).constData(), &info) == 0)
                modeWhileRunning = int(info.st_mode & 07777);
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(modeWhileRunning, 0600);
    }

    void lockFileThatIsALinkStopsTheStart()
    {
        Installation app;
        app.installDatabase();
        QTemporaryDir elsewhere;
        app.write(QStringLiteral("target"), "");
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("target")), app.path(FolderLock::FileName)));
        // The start speaks Portuguese until the settings are read.
        checkLockFileStopsTheStart(app, QStringLiteral("é uma ligação simbólica"));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("target"))));
    }

    void lockFileOfAnotherUserStopsTheStart()
    {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        Installation app;
        app.installDatabase();
        plantOpenLockFile(app);
        QCOMPARE(::chown(QFile::encodeName(app.path(FolderLock::FileName)).constData(), Nobody, Nobody), 0);
        // The owner is named with what is safe to do, never told to remove it.
        checkLockFileStopsTheStart(app, QStringLiteral("pertence ao utilizador nobody. Só nobody pode trabalhar"));
    }

    // Root running quillora-cipher on a user's files while the user's program
    // runs: refused, naming the lock's owner and what is safe to do (run it
    // as that user, once the program has ended); nothing is written. The
    // same once the program has ended: the lock stays the user's.
    void companionToolOfAnotherUser_data()
    {
        QTest::addColumn<bool>("programRuns");
        QTest::newRow("the user's program runs") << true;
        QTest::newRow("the user's program has ended") << false;
    }
    void companionToolOfAnotherUser()
    {
        QFETCH(bool, programRuns);
        if (::geteuid() != 0)
            QSKIP("a lock file of another user needs root");
        Installation app;
        app.installDatabase();
        plantOpenLockFile(app);
        const QString lock = app.path(FolderLock::FileName);
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), Nobody, Nobody), 0);
        // The user's program holds the lock while it runs.
        QFile held(lock);
        QVERIFY(held.open(QIODevice::ReadWrite));
        if (programRuns)
            QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        app.write(QStringLiteral("new.plain"), "[General]\r\nLang=3\r\n");
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        QProcess tool;
        QProcessEnvironment english = QProcessEnvironment::systemEnvironment();
        english.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        tool.setProcessEnvironment(english);
        tool.start(cipherTool(),
                   {QStringLiteral("encrypt"), app.path(QStringLiteral("new.plain")),
                    app.path(QStringLiteral("collatz.dll"))});
        QVERIFY(tool.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(errors.contains(QStringLiteral("The lock file \"%1\" belongs to the user nobody. Only nobody can "
                                                "work on these files: run the program or quillora-cipher as nobody")
                                     .arg(lock)),
                 qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("Remove it")), qPrintable(errors));
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
        QCOMPARE(ownerOf(lock), Nobody);
    }

    // Root running on a user's files (sudo -E, or in a user's portable
    // folder) is refused before anything is deciphered, naming the folder
    // or file; nothing changes owner or content.
    void anotherUsersFilesAreRefused_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("foreign");
        QTest::newRow("installed: the data folder") << true << "";
        QTest::newRow("installed: the folder above a data folder not made yet") << true << "..";
        QTest::newRow("installed: collatz.ini") << true << "collatz.ini";
        QTest::newRow("installed: collatz.dll") << true << "collatz.dll";
        QTest::newRow("installed: the log") << true << "collatz.txt";
        QTest::newRow("portable: the folder") << false << "";
        QTest::newRow("portable: collatz.dll") << false << "collatz.dll";
    }
    void anotherUsersFilesAreRefused()
    {
        QFETCH(bool, installed);
        QFETCH(QString, foreign);
        if (::geteuid() != 0)
            QSKIP("giving files to another user needs root");
        InstalledPrefix prefix;
        Installation portable;
        const AppPaths paths = installed ? prefix.paths : AppPaths(portable.folder());
        if (foreign == u"..") {
            const QString above = QFileInfo(paths.appFolder).path();
            QDir().mkpath(above);
            QCOMPARE(::chown(QFile::encodeName(above).constData(), Nobody, Nobody), 0);
            const ProgramRun run = RunProgramOnce(paths);
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.boxes.size(), 1);
            QVERIFY2(run.boxes[0].contains(QStringLiteral("\"%1\" pertence ao utilizador").arg(above)),
                     qPrintable(run.boxes[0]));
            QVERIFY(QDir(above).isEmpty());
            return;
        }
        QDir().mkpath(paths.appFolder);
        ::chmod(QFile::encodeName(paths.appFolder).constData(), 0755);
        QVERIFY_OK(CreateEmptyDatabase(QDir(paths.appFolder).filePath(QStringLiteral("plain.db"))));
        QVERIFY_OK(CipherFile(QDir(paths.appFolder).filePath(QStringLiteral("plain.db")), paths.protectedDatabase(),
                              InstallationSettings::DefaultCipherPassword, true));
        QFile::remove(QDir(paths.appFolder).filePath(QStringLiteral("plain.db")));
        QFile settings(paths.protectedSettings());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("enciphered settings");
        settings.close();
        QFile log(paths.log());
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("a whole entry\r\n");
        log.close();
        const QString named = foreign.isEmpty() ? paths.appFolder : QDir(paths.appFolder).filePath(foreign);
        QCOMPARE(::chown(QFile::encodeName(named).constData(), Nobody, Nobody), 0);
        const QStringList files = {paths.protectedSettings(), paths.protectedDatabase(), paths.log()};
        QByteArray before;
        for (const QString &file : files)
            before += readAll(file);

        const ProgramRun run = RunProgramOnce(paths);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        const QString owner = QString::fromLocal8Bit(::getpwuid(Nobody)->pw_name);
        QVERIFY2(run.boxes[0].contains(QStringLiteral("\"%1\" pertence ao utilizador %2").arg(named, owner)),
                 qPrintable(run.boxes[0]));
        QByteArray after;
        for (const QString &file : files)
            after += readAll(file);
        QCOMPARE(after, before);
        QCOMPARE(ownerOf(named), Nobody);
        for (const QString &file : files)
            QCOMPARE(ownerOf(file), file == named ? Nobody : uid_t(0));
        QVERIFY(!QFileInfo::exists(paths.workFolder()));
        QVERIFY(!QFileInfo::exists(QDir(paths.appFolder).filePath(FolderLock::FileName)));
    }

    // quillora-cipher beside a running program: writing its protected files
    // is refused with the reason (the running program would undo it at its
    // end); deciphering into another folder stays allowed. Once the program
    // has ended, the same writing succeeds.
    void companionToolBesideARunningProgram_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("destination"); // in the installation, or elsewhere when it begins with '/'
        QTest::addColumn<bool>("refused");
        QTest::newRow("encrypt into collatz.ini") << "encrypt"
                                                  << "collatz.ini" << true;
        QTest::newRow("encrypt into collatz.dll") << "encrypt"
                                                  << "collatz.dll" << true;
        QTest::newRow("decrypt beside them") << "decrypt"
                                             << "plain.db" << true;
        QTest::newRow("decrypt into another folder") << "decrypt"
                                                     << "/plain.db" << false;
    }
    void companionToolBesideARunningProgram()
    {
        QFETCH(QString, command);
        QFETCH(QString, destination);
        QFETCH(bool, refused);
        Installation app;
        app.installDatabase();
        app.installSettings("[General]\r\nLeft=0\r\nTop=0\r\nLang=5\r\n");
        QTemporaryDir elsewhere;
        app.write(QStringLiteral("new.plain"), "[General]\r\nLang=3\r\n");
        const QString target = destination.startsWith(u'/') ? elsewhere.path() + destination : app.path(destination);
        const QString source = command == u"encrypt" ? app.path(QStringLiteral("new.plain"))
                                                     : app.path(QStringLiteral("collatz.dll"));
        const auto runTool = [&](QString *errors) {
            QProcess tool;
            tool.start(cipherTool(), {command, source, target});
            tool.waitForFinished(60000);
            *errors = QString::fromLocal8Bit(tool.readAllStandardError());
            return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        };
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));

        int toolExit = -1;
        QString toolErrors;
        const ProgramRun run = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            toolExit = runTool(&toolErrors);
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.boxes.isEmpty(), qPrintable(joined(run.boxes)));
        if (refused) {
            QVERIFY(toolExit != 0);
            QVERIFY2(
                toolErrors.contains(QStringLiteral("Quillora is running on the files in \"%1\"").arg(app.folder())),
                qPrintable(toolErrors));
            if (!destination.startsWith(u"collatz"))
                QVERIFY(!QFileInfo::exists(target));
            // The program's own end wrote its files, not the tool's.
            QCOMPARE(app.decipher(QStringLiteral("collatz.ini")),
                     QByteArray("[General]\r\nLeft=0\r\nTop=0\r\nLang=5\r\n"));
            QCOMPARE(app.rowsInProtectedDatabase(), 0);
            QCOMPARE(runTool(&toolErrors), 0); // once the program has ended
            QVERIFY2(toolErrors.isEmpty(), qPrintable(toolErrors));
        } else {
            QVERIFY2(toolExit == 0, qPrintable(toolErrors));
            QCOMPARE(readAll(target), [&] {
                CipherFile(app.path(QStringLiteral("collatz.dll")), elsewhere.filePath(QStringLiteral("check.db")),
                           InstallationSettings::DefaultCipherPassword, false)
                    .orThrow();
                return readAll(elsewhere.filePath(QStringLiteral("check.db")));
            }());
            QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
        }
    }

    // The close steps run however the process ends short of SIGKILL and a
    // crash: a library's exit(), an uncaught exception of any type, and
    // qFatal() before it aborts. Afterwards the working folder is gone and
    // both protected files are whole; a first start has its settings
    // written. An exception ends the program with a code that says it
    // failed, and the log says what in English.
    void abruptEndRunsTheCloseSteps_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("a library calls exit()") << "exit" << QByteArray("through exit()");
        QTest::newRow("an exception nobody catches")
            << "exception" << QByteArray("a failure nobody handled: thrown by an event handler");
        QTest::newRow("a value thrown that is no std::exception")
            << "other" << QByteArray("thrown as a value that is no std::exception");
        QTest::newRow("qFatal()") << "fatal" << QByteArray("through a fatal error");
    }
    void abruptEndRunsTheCloseSteps()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, logged);
        Installation app;
        app.installDatabase();
        QProcess program;
        program.start(QStringLiteral(QUILLORA_ABRUPT_END), {app.folder(), how});
        QVERIFY(program.waitForFinished(120000));
        const QByteArray errors = program.readAllStandardError();
        // exit()'s own code; qFatal() aborts; an exception ends in the
        // start's trap (code 1) or, where it cannot pass the event loop, in
        // std::terminate.
        if (how == u"exit")
            QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 3, errors.constData());
        else if (how == u"fatal")
            QVERIFY2(program.exitStatus() == QProcess::CrashExit, errors.constData());
        else
            QVERIFY2(program.exitStatus() == QProcess::CrashExit || program.exitCode() == 1, errors.constData());
        QVERIFY2(errors.contains("the close steps run"), errors.constData());
        QVERIFY2(errors.contains(logged), errors.constData());
        QVERIFY2(!QFileInfo::exists(app.path(QStringLiteral("d"))), errors.constData());
        const QByteArray settings = app.decipher(QStringLiteral("collatz.ini"));
        QVERIFY2(settings.startsWith("[General]\r\n") && settings.endsWith("\r\nLang=1\r\n"), settings.constData());
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
        QVERIFY(app.read(QStringLiteral("collatz.txt")).endsWith(" 111\r\n\r\n"));
    }

    // A folder so deep that the database engine cannot take the working
    // database's path: said before anything is deciphered, naming the path.
    void pathTooLongForTheDatabase()
    {
        QString deep;
        for (int level = 0; level < 6; ++level)
            deep += QString(80, QChar(u'a' + level)) + u'/';
        Installation app(deep.chopped(1));
        Installation shallow; // the database engine cannot make it in the deep folder either
        shallow.installDatabase();
        app.write(QStringLiteral("collatz.dll"), shallow.read(QStringLiteral("collatz.dll")));
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));
        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes[0].contains(QStringLiteral("\"%1\" tem").arg(app.path(QStringLiteral("d/collatz.db"))))
                     && run.boxes[0].contains(QStringLiteral("aceita no máximo 504")),
                 qPrintable(run.boxes[0]));
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
    }

    // A database that deciphers but holds table numero of another shape is
    // named and kept; the run goes on without it.
    void databaseOfAnotherShape()
    {
        Installation app;
        const QString plain = app.path(QStringLiteral("other.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(plain);
            QVERIFY(db.open());
            // Deliberately not the program's table.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE numero (numero INTEGER, texto TEXT)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY_OK(CipherFile(plain, app.path(QStringLiteral("collatz.dll")),
                              InstallationSettings::DefaultCipherPassword, true));
        QFile::remove(plain);
        const QByteArray database = app.read(QStringLiteral("collatz.dll"));
        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QVERIFY2(std::any_of(run.boxes.begin(), run.boxes.end(),
                             [&](const QString &s) {
                                 return s.contains(QStringLiteral(
                                                       "A base de dados \"%1\" não contém a tabela numero do programa")
                                                       .arg(app.path(QStringLiteral("collatz.dll"))))
                                     && s.contains(QStringLiteral("no such column"));
                             }),
                 qPrintable(joined(run.boxes)));
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), database);
    }

private:
    static void plantOpenLockFile(const Installation &app)
    {
        app.write(FolderLock::FileName, "");
        ::chmod(QFile::encodeName(app.path(FolderLock::FileName)).constData(), 0666);
    }

    // The start ends with exit code 1 and one box naming the lock file and
    // saying what is wrong with it; nothing is deciphered.
    static void checkLockFileStopsTheStart(const Installation &app, const QString &message)
    {
        const QString lock = app.path(FolderLock::FileName);
        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes[0].contains(u'"' + lock + u'"') && run.boxes[0].contains(message), qPrintable(run.boxes[0]));
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }
};

QTEST_MAIN(SharedTest)
#include "tst_shared.moc"
