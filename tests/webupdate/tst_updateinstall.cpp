// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallFolder.h"
#include "ModuleCheck.h"
#include "ReleaseFiles.h"
#include "UpdateInstaller.h"
#include "UpdateJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    QString runProbe(const QStringList &args, const QByteArray &fault = {})
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!fault.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLORA_RENAME_FAULT));
            environment.insert(QStringLiteral("QUILLORA_RENAME_FAULT"), QString::fromLatin1(fault));
        }
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(QUILLORA_INSTALL_PROBE), args);
        if (!probe.waitForFinished(60000))
            return QStringLiteral("the probe did not end");
        return QString::fromUtf8(probe.readAllStandardOutput().trimmed());
    }

    QString installWithFault(const QByteArray &fault)
    {
        return runProbe({QStringLiteral("install"), install.path(), release.path()}, fault);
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

    // Five files: the journal's rename, then for each file the new one
    // moved over the old one (which is kept under a second name). A failure
    // of any of them leaves every file old and says which file and why.
    void failingRenameLeavesEveryFileOld_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("said");
        QTest::newRow("the journal's") << 1 << "update-journal could not be written: Input/output error";
        for (int rename = 2; rename <= 6; ++rename) {
            const QString name = ReleaseFileNames()[rename - 2];
            QTest::addRow("rename %d (%s)", rename, qPrintable(name))
                << rename << name + QStringLiteral(" could not be replaced: Input/output error");
        }
    }
    void failingRenameLeavesEveryFileOld()
    {
        QFETCH(int, failing);
        QFETCH(QString, said);
        const QString answer = installWithFault(QByteArray::number(failing) + ":fail");
        QVERIFY2(answer.startsWith(QStringLiteral("problem")) && answer.endsWith(said), qPrintable(answer));
        QCOMPARE(state(), all(QStringLiteral("old")));
        QCOMPARE(runProbe({QStringLiteral("recover"), install.path()}), QStringLiteral("recovered"));
        QCOMPARE(state(), all(QStringLiteral("old")));
        // The next installation goes through.
        QCOMPARE(installWithFault({}), QStringLiteral("installed"));
        QCOMPARE(state(), all(QStringLiteral("new")));
    }

    // Killed before each rename in turn, the installation is undone by the
    // next start while its journal is not in place, and finished after.
    // A staged file found damaged at the start undoes it too.
    void killedInstallIsFinishedOrUndoneAtTheNextStart_data()
    {
        QTest::addColumn<int>("killedAt");
        QTest::addColumn<QString>("damaged"); // a staged file to damage before the start
        QTest::addColumn<QString>("after");
        QTest::newRow("before the journal") << 1 << ""
                                            << "old";
        for (int rename = 2; rename <= 6; ++rename)
            QTest::addRow("before rename %d", rename) << rename << ""
                                                      << "new";
        QTest::newRow("before rename 3, a staged module damaged") << 3 << "quillora-http.so"
                                                                  << "old";
        QTest::newRow("before rename 6, a staged module lost") << 6 << "-quillora-sound.so"
                                                               << "old";
    }
    void killedInstallIsFinishedOrUndoneAtTheNextStart()
    {
        QFETCH(int, killedAt);
        QFETCH(QString, damaged);
        QFETCH(QString, after);
        QCOMPARE(installWithFault(QByteArray::number(killedAt) + ":kill"), QString());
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
        QCOMPARE(state(), all(after));
        for (const QString &name : ReleaseFileNames())
            QCOMPARE(modeOf(install.filePath(name)), QStringLiteral("755"));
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
        const InstallProblem problem = InstallUpdateFiles(
            install.path(), {{QStringLiteral("quillora-cipher"), bytes.size(), {}}}, {bytes}, ReleaseFileNames());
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
        QVERIFY2(answer.startsWith(QStringLiteral("problem %1: the new %2 does not work: ")
                                       .arg(int(InstallProblem::Kind::ModuleFails))
                                       .arg(install.filePath(QStringLiteral("quillora-http.so")))),
                 qPrintable(answer));
        QVERIFY2(answer.endsWith(cause), qPrintable(answer));
        QCOMPARE(state(), all(QStringLiteral("old")));
    }

    void theProgramsOwnModulesPassTheCheck()
    {
        for (const char *name : {"quillora-http.so", "quillora-print.so", "quillora-sound.so"})
            QVERIFY(CheckProgramModuleFile(QLatin1String(name), install.filePath(QLatin1String(name))).isEmpty());
        QVERIFY(CheckProgramModuleFile(QStringLiteral("quillora"), QStringLiteral("/nonexistent")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(UpdateInstallTest)
#include "tst_updateinstall.moc"
