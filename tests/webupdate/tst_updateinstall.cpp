// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallFolder.h"
#include "ModuleCheck.h"
#include "ReleaseFiles.h"
#include "UniqueFd.h"
#include "UpdateInstaller.h"
#include "UpdateJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// The program's five files as the build makes them, each marked at its end
// (an ELF file ignores what follows its last section): the modules must
// still load for the installer's check.
QByteArray programFile(const QString &name, const QByteArray &mark)
{
    QFile file(QDir(QStringLiteral(QUILLORA_APP_DIR)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() + "\n" + mark + "\n" : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

QString modeOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    return QString::number(info.st_mode & 07777, 8);
}

const QFile::Permissions Program = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

} // namespace

class UpdateInstallTest : public QObject
{
    Q_OBJECT

    QTemporaryDir install;
    QTemporaryDir release;

    // "old", "new", "missing" or "other" for each program file, in order,
    // then every entry of the folder that is not a program file.
    QStringList state() const
    {
        QStringList seen;
        for (const QString &name : ReleaseFileNames()) {
            QFile file(install.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                seen << QStringLiteral("missing");
            else {
                const QByteArray bytes = file.readAll();
                seen << (bytes == programFile(name, "old")       ? QStringLiteral("old")
                             : bytes == programFile(name, "new") ? QStringLiteral("new")
                                                                 : QStringLiteral("other"));
            }
        }
        const QStringList entries =
            QDir(install.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries)
            if (!ReleaseFileNames().contains(entry) && entry != u"collatz.dll")
                seen << entry;
        return seen;
    }

    static QStringList all(const QString &what) { return QStringList(ReleaseFileNames().size(), what); }

    // Every program file old, and the new release staged and named by the
    // record as awaiting its first start: what a failure of the start's
    // commit before its journal leaves, for the next start to try again.
    QStringList oldWithPending() const
    {
        QStringList expected = all(QStringLiteral("old"));
        for (const QString &name : ReleaseFileNames())
            expected << InstallFolder::staged(name);
        expected << QStringLiteral("update-release");
        expected.sort();
        return expected;
    }
    QStringList sortedState() const
    {
        QStringList seen = state();
        seen.sort();
        return seen;
    }
    bool pending() const
    {
        QFile record(install.filePath(QStringLiteral("update-release")));
        return record.open(QIODevice::ReadOnly) && record.readAll().contains("\npending ");
    }

    // The probe's answer; with trace, how many times it made each call
    // (install_fault's trace) in *calls.
    QString runProbe(const QStringList &args, const QByteArray &fault = {}, QMap<QString, int> *calls = nullptr)
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!fault.isEmpty() || calls) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLORA_INSTALL_FAULT));
            environment.insert(QStringLiteral("QUILLORA_FAULT"), QString::fromLatin1(fault));
        }
        if (calls)
            environment.insert(QStringLiteral("QUILLORA_FAULT_TRACE"), QStringLiteral("1"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(QUILLORA_INSTALL_PROBE), args);
        if (!probe.waitForFinished(120000))
            return QStringLiteral("the probe did not end");
        if (calls)
            for (const QByteArray &line : probe.readAllStandardError().split('\n'))
                if (line.startsWith("fault-trace "))
                    (*calls)[QString::fromLatin1(line.split(' ').value(1))] += 1;
        return QString::fromUtf8(probe.readAllStandardOutput().trimmed());
    }

    QString installWithFault(const QByteArray &fault, const QStringList &more = {})
    {
        return runProbe(QStringList{QStringLiteral("install"), install.path(), release.path()} + more, fault);
    }

    QStringList programFiles() const { return state().mid(0, ReleaseFileNames().size()); }

    void writeRelease(const QString &name, const QByteArray &bytes)
    {
        writeFile(QDir(release.path()).filePath(name), bytes, Program);
    }

private slots:
    void init()
    {
        QDir(install.path()).removeRecursively();
        QDir(release.path()).removeRecursively();
        QVERIFY(QDir().mkpath(install.path()) && QDir().mkpath(release.path()));
        // A user's file beside the program files, which nothing touches.
        writeFile(install.filePath(QStringLiteral("collatz.dll")), "protected database",
                  QFile::ReadOwner | QFile::WriteOwner);
        for (const QString &name : ReleaseFileNames()) {
            QVERIFY(!programFile(name, "old").isEmpty());
            writeFile(install.filePath(name), programFile(name, "old"), Program);
            writeFile(QDir(release.path()).filePath(name), programFile(name, "new"), Program);
        }
    }

    // The record's rename when the release is staged; then, once it has
    // proved itself, the journal's, and for each file the new one moved
    // over the old one (which is kept under a second name). A failure of
    // any of them leaves every file old and says which file and why; one
    // before the journal leaves the release pending, for the next start.
    void failingRenameLeavesEveryFileOld_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("said");
        QTest::newRow("the record's") << 1 << "update-release could not be written: Input/output error";
        QTest::newRow("the journal's") << 2 << "update-journal could not be written: Input/output error";
        for (int rename = 3; rename <= 7; ++rename) {
            const QString name = ReleaseFileNames()[rename - 3];
            QTest::addRow("rename %d (%s)", rename, qPrintable(name))
                << rename << name + QStringLiteral(" could not be replaced: Input/output error");
        }
    }
    void failingRenameLeavesEveryFileOld()
    {
        QFETCH(int, failing);
        QFETCH(QString, said);
        const QString answer = installWithFault("rename:" + QByteArray::number(failing) + ":fail");
        QVERIFY2(answer.startsWith(QStringLiteral("problem")) && answer.endsWith(said), qPrintable(answer));
        const QStringList expected = pending() ? oldWithPending() : all(QStringLiteral("old"));
        QCOMPARE(pending() ? sortedState() : state(), expected);
        QCOMPARE(runProbe({QStringLiteral("recover"), install.path()}), QStringLiteral("recovered"));
        QCOMPARE(pending() ? sortedState() : state(), expected);
        // The next installation, or the next start's commit, goes through.
        QCOMPARE(pending() ? runProbe({QStringLiteral("commit"), install.path()}) : installWithFault({}),
                 QStringLiteral("installed"));
        QCOMPARE(state(), all(QStringLiteral("new")));
    }

    // Killed before each rename in turn, the installation is undone by the
    // next start while its journal is not in place, and finished after.
    // A staged file found damaged at the start undoes it too. Where the file
    // system has no hard links, the kept copies are whole copies, made under
    // a name of their own and renamed: a rename more for each file.
    void killedInstallIsFinishedOrUndoneAtTheNextStart_data()
    {
        QTest::addColumn<QByteArray>("links"); // the file system's answer to link()
        QTest::addColumn<int>("killedAt");
        QTest::addColumn<QString>("damaged"); // a staged file to damage before the start
        QTest::addColumn<QString>("after");
        QTest::newRow("before the record") << QByteArray() << 1 << ""
                                           << "old";
        QTest::newRow("before the journal") << QByteArray() << 2 << ""
                                            << "pending";
        for (int rename = 3; rename <= 7; ++rename)
            QTest::addRow("before rename %d", rename) << QByteArray() << rename << ""
                                                      << "new";
        QTest::newRow("before rename 4, a staged module damaged") << QByteArray() << 4 << "quillora-http.so"
                                                                  << "old";
        QTest::newRow("before rename 7, a staged module lost") << QByteArray() << 7 << "-quillora-sound.so"
                                                               << "old";
        QTest::newRow("no hard links, before the journal") << QByteArray("link:*:eperm,") << 2 << ""
                                                           << "pending";
        for (int rename = 3; rename <= 12; ++rename)
            QTest::addRow("no hard links, before rename %d", rename) << QByteArray("link:*:eperm,") << rename << ""
                                                                     << "new";
    }
    void killedInstallIsFinishedOrUndoneAtTheNextStart()
    {
        QFETCH(int, killedAt);
        QFETCH(QString, damaged);
        QFETCH(QString, after);
        QFETCH(QByteArray, links);
        QCOMPARE(installWithFault(links + "rename:" + QByteArray::number(killedAt) + ":kill"), QString());
        if (damaged.startsWith(u'-')) {
            QVERIFY(QFile::remove(install.filePath(InstallFolder::staged(damaged.mid(1)))));
        } else if (!damaged.isEmpty()) {
            QFile staged(install.filePath(InstallFolder::staged(damaged)));
            QVERIFY(staged.open(QIODevice::ReadWrite));
            staged.write("X");
        }
        // The program is there to be started, whenever the kill came.
        QVERIFY(QFileInfo(install.filePath(QStringLiteral("quillora"))).isExecutable());
        QCOMPARE(runProbe({QStringLiteral("recover"), install.path()}), QStringLiteral("recovered"));
        if (after == u"pending")
            QCOMPARE(sortedState(), oldWithPending());
        else
            QCOMPARE(state(), all(after));
        for (const QString &name : ReleaseFileNames())
            QCOMPARE(modeOf(install.filePath(name)), QStringLiteral("755"));
    }

    // What the installer says is what the folder holds, whichever single
    // call of the installation fails: "installed" once the last new file is
    // in place (what fails after that, removing the kept copies or a late
    // sync, only leaves the next start something to clear away), otherwise
    // a problem with every old file in place. The next start agrees, and
    // leaves nothing of the installer. So it goes on a file system without
    // hard links, where the old files are kept as copies.
    void whatIsSaidIsWhatTheFolderHolds_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QByteArray>("links");
        QTest::addColumn<QString>("sides"); // which side of the commit its calls fall on
        // Every rename moves a file towards its place, before the commit;
        // every unlink clears away after it; syncs are made on both sides.
        for (const auto &[call, sides] : {std::pair{"rename", "old"}, {"unlink", "new"}, {"fsync", "both"}}) {
            QTest::addRow("%s", call) << QByteArray(call) << QByteArray() << QString::fromLatin1(sides);
            QTest::addRow("%s, no hard links", call)
                << QByteArray(call) << QByteArray("link:*:eperm,") << QString::fromLatin1(sides);
        }
    }
    void whatIsSaidIsWhatTheFolderHolds()
    {
        QFETCH(QByteArray, call);
        QFETCH(QByteArray, links);
        QFETCH(QString, sides);
        // The trial start is left out: it makes none of these calls.
        const QStringList untried{QStringLiteral("untried")};
        QMap<QString, int> calls;
        QCOMPARE(
            runProbe(QStringList{QStringLiteral("install"), install.path(), release.path()} + untried, links, &calls),
            QStringLiteral("installed"));
        const int count = calls.value(QString::fromLatin1(call));
        QVERIFY2(count > 0, call.constData());
        int failed = 0;
        for (int n = 1; n <= count; ++n) {
            init();
            const QString answer = installWithFault(links + call + ':' + QByteArray::number(n) + ":fail", untried);
            const QString said = answer == u"installed" ? QStringLiteral("new") : QStringLiteral("old");
            QVERIFY2(answer == u"installed" || answer.startsWith(QStringLiteral("problem")), qPrintable(answer));
            failed += said == u"old";
            QVERIFY2(programFiles() == all(said),
                     qPrintable(QStringLiteral("call %1: %2 but %3").arg(n).arg(answer, state().join(u' '))));
            QVERIFY(RecoverInterruptedUpdate(install.path(), ReleaseFileNames())); // as the next start does
            // A commit that failed before its journal leaves the release
            // pending, and the next start tries it again.
            QVERIFY2((pending() && said == u"old" ? sortedState() == oldWithPending() : state() == all(said)),
                     qPrintable(
                         QStringLiteral("after call %1 failed and the next start: %2").arg(n).arg(state().join(u' '))));
        }
        const QString met = failed == count ? QStringLiteral("old")
            : failed == 0                   ? QStringLiteral("new")
                                            : QStringLiteral("both");
        QCOMPARE(met, sides);
    }

    // Two failures: a rename of the installation, and then one of putting
    // the old files back. The installer says nothing was installed, and the
    // next start puts back what is left rather than finish it.
    void failedUndoIsUndoneAtTheNextStart_data()
    {
        QTest::addColumn<QByteArray>("faults");
        QTest::newRow("the second file's rename, then the first's undo") << QByteArray("rename:4:fail,rename:5:fail");
        QTest::newRow("the last file's rename, then every undo")
            << QByteArray("rename:7:fail,rename:8:fail,rename:9:fail,rename:10:fail,rename:11:fail");
        QTest::newRow("no hard links, the second file's copy, then the first's undo")
            << QByteArray("link:*:eperm,rename:6:fail,rename:7:fail");
    }
    void failedUndoIsUndoneAtTheNextStart()
    {
        QFETCH(QByteArray, faults);
        const QString answer = installWithFault(faults);
        QVERIFY2(answer.startsWith(QStringLiteral("problem")), qPrintable(answer));
        QVERIFY(QFileInfo::exists(install.filePath(InstallFolder::UndoMarkName)));
        QCOMPARE(runProbe({QStringLiteral("recover"), install.path()}), QStringLiteral("recovered"));
        QCOMPARE(state(), all(QStringLiteral("old")));
    }

    // On a file system that refuses hard links (FAT, exFAT), the old files
    // are kept as copies: the installation goes through, and a failure
    // still puts every old file back.
    void installsWithoutHardLinks()
    {
        QCOMPARE(installWithFault("link:*:eperm"), QStringLiteral("installed"));
        QCOMPARE(state(), all(QStringLiteral("new")));
        init();
        const QString answer = installWithFault("link:*:eperm,rename:8:fail");
        QVERIFY2(answer.startsWith(QStringLiteral("problem")), qPrintable(answer));
        QCOMPARE(state(), all(QStringLiteral("old")));
    }

    // Every program file is installed runnable: it keeps the permissions of
    // the file it replaces, with execute wherever read is allowed, and a
    // file that was missing gets what the umask allows.
    void programFilesAreInstalledExecutable_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("missing before") << "missing"
                                        << "755";
        QTest::newRow("rw-r--r--") << "644"
                                   << "755";
        QTest::newRow("rw-------") << "600"
                                   << "700";
        QTest::newRow("rwxr-x---") << "750"
                                   << "750";
    }
    void programFilesAreInstalledExecutable()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const mode_t oldMask = ::umask(022);
        const QString target = install.filePath(QStringLiteral("quillora-cipher"));
        if (before == u"missing")
            QVERIFY(QFile::remove(target));
        else
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), before.toUInt(nullptr, 8)), 0);
        const QByteArray bytes = "new companion tool";
        InstallProblem problem = StageRelease(install.path(), QStringLiteral("1.0.0.59"),
                                              {{QStringLiteral("quillora-cipher"), bytes.size(), {}}}, {bytes},
                                              ReleaseFileNames());
        if (!problem)
            problem = CommitPendingRelease(install.path(), ReleaseFileNames());
        ::umask(oldMask);
        QVERIFY2(!problem, qPrintable(problem.toString()));
        QCOMPARE(modeOf(target), after);
    }

    // A release whose module would not load or not serve the program is
    // refused whole before anything is replaced: it could never update
    // the installation again.
    void releaseWithABrokenModuleIsRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("cause");
        QTest::newRow("not a module at all") << QByteArray("not a shared object")
                                             << "quillora-http.so is not a module file: it is damaged or of another "
                                                "kind";
        QTest::newRow("another module's file")
            << programFile(QStringLiteral("quillora-print.so"), "new")
            << "quillora-http.so is another module, not the one this version of the program needs";
    }
    void releaseWithABrokenModuleIsRefusedWhole()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, cause);
        writeFile(QDir(release.path()).filePath(QStringLiteral("quillora-http.so")), module, Program);
        const QString answer = installWithFault({});
        // The new program's own check names the module.
        QCOMPARE(answer,
                 QStringLiteral("problem %1: the new %2 does not work: %3")
                     .arg(int(InstallProblem::Kind::ModuleFails))
                     .arg(install.filePath(QStringLiteral("quillora")), cause));
        QCOMPARE(state(), all(QStringLiteral("old")));
    }

    void theProgramsOwnModulesPassTheCheck()
    {
        QVERIFY(CheckModules(install.path(), InstallFolder::staged({}), ProgramModuleInterfaces()));
        QProcess selfCheck;
        selfCheck.start(install.filePath(QStringLiteral("quillora")), {QStringLiteral("--self-check")});
        QVERIFY(selfCheck.waitForFinished(60000));
        QCOMPARE(selfCheck.exitCode(), 0);
        QCOMPARE(selfCheck.readAllStandardError(), QByteArray());
    }

    // The staged program must start before it replaces the running one: one
    // that the loader cannot start, that fails its own check, or that does
    // not end within the bound is refused whole, with the cause. The trial
    // holds none of the installer's locks (not even a descriptor the
    // installer forgot to close at exec), and leaves no process behind.
    void programThatCannotStartIsRefusedWhole_data()
    {
        QTest::addColumn<QString>("program"); // a test program, or a script
        QTest::addColumn<QString>("said");
        QTest::newRow("needs a missing library")
            << QStringLiteral(QUILLORA_NEEDS_ABSENT_LIBRARY)
            << QStringLiteral(
                   "cannot start (exit code 127): %1: error while loading shared libraries: libtrial_absent.so");
        QTest::newRow("exits non-zero") << QStringLiteral("#!/bin/sh\necho 'it will not do' >&2\nexit 4\n")
                                        << QStringLiteral("failed its trial start with exit code 4: it will not do");
        QTest::newRow("killed by a signal") << QStringLiteral("#!/bin/sh\nkill -SEGV $$\n")
                                            << QStringLiteral("was ended by signal 11 in its trial start");
        QTest::newRow("hangs, with a child of its own")
            << QStringLiteral("#!/bin/sh\n"
                              "here=$(dirname \"$0\")\n"
                              "sleep 600 & echo $! > \"$here/trial-child\"\n"
                              "echo $$ > \"$here/trial-pid\"\n"
                              "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > \"$here/trial-fds\"\n"
                              "wait\n")
            << QStringLiteral("did not end its trial start within 2 seconds");
    }
    void programThatCannotStartIsRefusedWhole()
    {
        QFETCH(QString, program);
        QFETCH(QString, said);
        if (program.startsWith(u'/')) {
            QFile built(program);
            QVERIFY(built.open(QIODevice::ReadOnly));
            writeRelease(QStringLiteral("quillora"), built.readAll());
            said = said.arg(install.filePath(InstallFolder::staged(QStringLiteral("quillora"))));
        } else {
            writeRelease(QStringLiteral("quillora"), program.toUtf8());
        }
        // The running program's lock, as a forgetful program would hold it:
        // a descriptor that stays open across exec.
        const QString lockPath = install.filePath(QStringLiteral(".quillora.lock"));
        UniqueFd lock(::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0600));
        QVERIFY(lock.valid());
        QCOMPARE(::flock(lock.get(), LOCK_EX | LOCK_NB), 0);
        const QString answer = installWithFault({}, {QStringLiteral("2000")});
        QVERIFY2(answer.startsWith(QStringLiteral("problem %1: the new %2 ")
                                       .arg(int(InstallProblem::Kind::TrialFailed))
                                       .arg(install.filePath(QStringLiteral("quillora")))),
                 qPrintable(answer));
        QVERIFY2(answer.contains(said), qPrintable(answer));
        QVERIFY(QFile::remove(lockPath));
        lock = UniqueFd();
        QCOMPARE(programFiles(), all(QStringLiteral("old")));
        QVERIFY2(!state().join(u' ').contains(QStringLiteral("update-")), qPrintable(state().join(u' ')));

        // Nothing of the trial lives on, and it held no lock of ours.
        for (const char *name : {"trial-pid", "trial-child"}) {
            QFile pid(install.filePath(QLatin1String(name)));
            if (!pid.open(QIODevice::ReadOnly))
                continue;
            const pid_t process = pid_t(pid.readAll().trimmed().toInt());
            QVERIFY(process > 0);
            QTRY_VERIFY2_WITH_TIMEOUT(::kill(process, 0) != 0, name, 10000);
        }
        QFile fds(install.filePath(QStringLiteral("trial-fds")));
        if (fds.open(QIODevice::ReadOnly))
            QVERIFY2(!fds.readAll().contains(".quillora.lock"), "the trial held the lock file open");
    }

    // A program that needs a newer interface of its module, shipped with
    // that module, is tried by itself and goes in; the same program alone,
    // with the old module in place, is refused: the new program checks the
    // modules, not the old one.
    void newProgramChecksItsOwnModules_data()
    {
        QTest::addColumn<bool>("withModule");
        QTest::addColumn<QString>("answer");
        QTest::newRow("with its module") << true << QStringLiteral("installed");
        QTest::newRow("alone") << false << QStringLiteral("problem %1: ").arg(int(InstallProblem::Kind::ModuleFails));
    }
    void newProgramChecksItsOwnModules()
    {
        QFETCH(bool, withModule);
        QFETCH(QString, answer);
        QDir(release.path()).removeRecursively();
        QVERIFY(QDir().mkpath(release.path()));
        QFile program(QStringLiteral(QUILLORA_NEWER_INTERFACE_PROGRAM));
        QVERIFY(program.open(QIODevice::ReadOnly));
        writeRelease(QStringLiteral("quillora"), program.readAll());
        if (withModule) {
            QFile module(QStringLiteral(QUILLORA_NEWER_INTERFACE_MODULE));
            QVERIFY(module.open(QIODevice::ReadOnly));
            writeRelease(QStringLiteral("quillora-http.so"), module.readAll());
        }
        const QString said = installWithFault({});
        QVERIFY2(said.startsWith(answer), qPrintable(said));
        QCOMPARE(state().first(), withModule ? QStringLiteral("other") : QStringLiteral("old"));
    }
};

QTEST_GUILESS_MAIN(UpdateInstallTest)
#include "tst_updateinstall.moc"
