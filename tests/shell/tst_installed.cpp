// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The installed layout: the program under a prefix, each user's files in a
// folder of their own, made ready at start from the shipped empty database.

#include "ProgramFixture.h"

#include "AppPaths.h"
#include "EmptyDatabase.h"
#include "Program.h"
#include "uDlgCollatz.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Prefix = InstalledPrefix;

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Sets (or, for "-", unsets) environment variables while it lives.
class Environment
{
public:
    void set(const char *name, const QByteArray &value)
    {
        m_old.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value == "-")
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment()
    {
        for (auto it = m_old.rbegin(); it != m_old.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_old;
};

QString errorBox(const QString &text)
{
    return QStringLiteral("Quillora|") + text;
}

} // namespace

class InstalledTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Quillora")); }

    void layoutIsToldByTheMark()
    {
        Installation portable;
        QVERIFY(AppPaths::ForProgram(portable.folder()).layout == AppPaths::Layout::Portable);
        QCOMPARE(AppPaths::ForProgram(portable.folder()).installationSettings(),
                 portable.path(QStringLiteral("quillora.conf")));
        QCOMPARE(AppPaths::ForProgram(portable.folder()).protectedDatabase(),
                 portable.path(QStringLiteral("collatz.dll")));
        QCOMPARE(AppPaths::ForProgram(portable.folder()).moduleFolder(), portable.folder());

        Prefix prefix;
        QVERIFY(prefix.paths.layout == AppPaths::Layout::Installed);
        QCOMPARE(prefix.paths.programFolder, prefix.root.path(QStringLiteral("usr/bin")));
        QCOMPARE(prefix.paths.installationSettings(),
                 prefix.root.path(QStringLiteral("usr/etc/quillora/quillora.conf")));
        QCOMPARE(prefix.paths.shippedDatabase(), prefix.root.path(QStringLiteral("usr/share/quillora/collatz.db")));
        // The modules lie under the prefix's library folder, found from the program's.
        const QString modules = prefix.paths.moduleFolder();
        QVERIFY2(modules.startsWith(prefix.root.path(QStringLiteral("usr/lib/"))) && modules.endsWith(u"/quillora"),
                 qPrintable(modules));
        AppPaths system(QStringLiteral("/usr/bin"));
        system.layout = AppPaths::Layout::Installed;
        QCOMPARE(system.installationSettings(), QStringLiteral("/etc/quillora/quillora.conf"));
        // Under /usr, where Debian places libraries: lib/<multiarch>/.
        static const QRegularExpression multiarch(
            QStringLiteral("^/usr/lib/[a-z0-9_]+-[a-z0-9_]+-[a-z0-9_]+/quillora$"));
        QVERIFY2(multiarch.match(system.moduleFolder()).hasMatch(), qPrintable(system.moduleFolder()));
    }

    // A first start makes the user's folder and files; a second finds them;
    // nothing is written under the prefix. The user's files are private: the
    // data folder (and the folders made above it) 0700, every file 0600; a
    // folder left open by an older version is made private again.
    void firstStartMakesTheUserFiles()
    {
        Prefix prefix;
        const QString home = prefix.root.path(QStringLiteral("home"));
        const QByteArray shipped = prefix.root.read(QStringLiteral("usr/share/quillora/collatz.db"));
        for (int start = 1; start <= 2; ++start) {
            const ProgramRun run = RunProgramOnce(prefix.paths, [](TDlgCollatz *w) {
                Calculate(w, "27");
                CloseWindow(w);
            });
            QCOMPARE(run.exitCode, 0);
            QVERIFY(run.acted);
            QCOMPARE(run.boxes.size(), start == 1 ? 1 : 0); // the missing settings, once
            QCOMPARE(prefix.userFiles(),
                     (QStringList{QStringLiteral("collatz.dll"), QStringLiteral("collatz.ini"),
                                  QStringLiteral("collatz.txt")}));
            QCOMPARE(modeOf(prefix.paths.appFolder), 0700);
            if (start == 1) {
                QCOMPARE(modeOf(home), 0700);
                QCOMPARE(modeOf(home + QStringLiteral("/data")), 0700);
            }
            for (const QString &file : {prefix.paths.protectedSettings(), prefix.paths.protectedDatabase(),
                                        prefix.paths.log(), prefix.paths.file(QStringLiteral(".quillora.lock"))})
                QVERIFY2(modeOf(file) == 0600, qPrintable(file));
            ::chmod(QFile::encodeName(prefix.paths.appFolder).constData(), 0755);
        }
        QCOMPARE(QDir(prefix.root.path(QStringLiteral("usr/share/quillora")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("collatz.db")});
        QCOMPARE(prefix.root.read(QStringLiteral("usr/share/quillora/collatz.db")), shipped);
        QVERIFY(QDir(prefix.root.path(QStringLiteral("usr/bin"))).isEmpty());
    }

    // The user's data folder follows the XDG base-directory rules: a
    // relative XDG_DATA_HOME is ignored, and without a usable HOME the home
    // folder is the one the user database names.
    void dataFolderFollowsTheBaseDirectoryRules_data()
    {
        QTest::addColumn<QByteArray>("dataHome"); // "-": unset
        QTest::addColumn<QByteArray>("home");     // "-": unset
        QTest::addColumn<QString>("expected");    // empty: the user database's home + /.local/share
        QTest::newRow("absolute XDG_DATA_HOME") << QByteArray("/srv/data/") << QByteArray("/home/u") << "/srv/data";
        QTest::newRow("relative XDG_DATA_HOME is ignored")
            << QByteArray("data") << QByteArray("/home/u") << "/home/u/.local/share";
        QTest::newRow("empty XDG_DATA_HOME") << QByteArray("") << QByteArray("/home/u") << "/home/u/.local/share";
        QTest::newRow("no XDG_DATA_HOME") << QByteArray("-") << QByteArray("/home/u") << "/home/u/.local/share";
        QTest::newRow("no HOME (root under sudo -H or a service)") << QByteArray("-") << QByteArray("-") << "";
        QTest::newRow("relative HOME") << QByteArray("-") << QByteArray("u") << "";
        // Bytes that are no UTF-8 would be decoded to U+FFFD and name another
        // folder, which would then be made.
        QTest::newRow("HOME with a byte that is not UTF-8") << QByteArray("-") << QByteArray("/home/u\xff") << "";
        QTest::newRow("XDG_DATA_HOME with a byte that is not UTF-8")
            << QByteArray("/srv/d\xe9ta") << QByteArray("/home/u") << "/home/u/.local/share";
    }
    void dataFolderFollowsTheBaseDirectoryRules()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, home);
        QFETCH(QString, expected);
        if (expected.isEmpty())
            expected = QFile::decodeName(::getpwuid(::geteuid())->pw_dir) + QStringLiteral("/.local/share");
        Environment environment;
        environment.set("XDG_DATA_HOME", dataHome);
        environment.set("HOME", home);
        QCOMPARE(AppPaths::UserDataHome(), QDir::cleanPath(expected));
        Prefix prefix;
        QCOMPARE(AppPaths::ForProgram(prefix.root.path(QStringLiteral("usr/bin"))).appFolder,
                 QDir::cleanPath(expected) + QStringLiteral("/Quillora"));
    }

    // Bad input ends the start with exit code 1 and a message naming the
    // folder or file; the user's files stay as they were.
    void noShippedDatabaseEndsTheStart()
    {
        const Prefix prefix(false);
        startEndsNaming(prefix, prefix.paths.shippedDatabase());
        QVERIFY(!QFileInfo::exists(prefix.paths.protectedDatabase()));
    }

    void fileWhereTheFolderGoesEndsTheStart()
    {
        const Prefix prefix;
        prefix.root.write(QStringLiteral("home/data/Quillora"), "mine");
        startEndsNaming(prefix, prefix.paths.appFolder);
        QCOMPARE(prefix.root.read(QStringLiteral("home/data/Quillora")), QByteArray("mine"));
    }

    void folderThatCannotBeWrittenEndsTheStart()
    {
        if (geteuid() == 0)
            QSKIP("root writes into any folder: tst_installed_unprivileged runs this as nobody");
        const Prefix prefix;
        QDir().mkpath(prefix.paths.appFolder);
        prefix.root.write(QStringLiteral("home/data/Quillora/collatz.txt"), "my log");
        QFile::setPermissions(prefix.paths.appFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        startEndsNaming(prefix, prefix.paths.appFolder);
        QFile::setPermissions(prefix.paths.appFolder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(prefix.userFiles(), QStringList{QStringLiteral("collatz.txt")});
        QCOMPARE(prefix.root.read(QStringLiteral("home/data/Quillora/collatz.txt")), QByteArray("my log"));
    }

private:
    // Runs the program, whose start must end with exit code 1 and one error
    // box naming named.
    static void startEndsNaming(const Prefix &prefix, const QString &named)
    {
        const ProgramRun run = RunProgramOnce(prefix.paths);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes.first().startsWith(errorBox(QString())), qPrintable(run.boxes.first()));
        QVERIFY2(run.boxes.first().contains(u'"' + named + u'"'), qPrintable(run.boxes.first()));
    }
};

QTEST_MAIN(InstalledTest)
#include "tst_installed.moc"
