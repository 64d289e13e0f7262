// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallFolder.h"
#include "ReleaseFiles.h"
#include "ReleaseJudge.h"
#include "ReleaseRecord.h"
#include "UpdateInstaller.h"
#include "UpdateJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Version = QStringLiteral("1.0.0.59");
const QByteArray OldProgram = "#!/bin/sh\nexit 0\n# the old program\n";
const QByteArray UserFile = "the user's protected database";

// A staged program that stands in for a new release's first start: it finds
// the descriptor the judge gives it, then does what body says.
QByteArray newProgram(const QByteArray &body)
{
    return "#!/bin/sh\nfor argument; do fd=${argument#--update-trial=}; done\n" + body + '\n';
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class ReleaseJudgeTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString path(const QString &name) const { return folder.filePath(name); }
    QStringList installerFiles() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("update-*")}, QDir::Files | QDir::Hidden);
    }

    // Stages the program through the installer, as the wizard does.
    void stage(const QByteArray &program)
    {
        const InstallProblem problem = StageRelease(
            folder.path(), Version, {{QStringLiteral("quillora"), program.size(), {}}}, {program}, ReleaseFileNames());
        QVERIFY2(!problem, qPrintable(problem.toString()));
    }

private slots:
    void init()
    {
        QDir(folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder.path()));
        for (const auto &[name, bytes] :
             {std::pair{QStringLiteral("quillora"), OldProgram}, std::pair{QStringLiteral("collatz.dll"), UserFile}}) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }

    // The wizard's half changes nothing in place: the release waits, staged
    // and named by the record, through any start's recovery, and no second
    // release can be staged over it.
    void stagedReleaseWaitsForItsFirstStart()
    {
        const QByteArray program = newProgram("exit 0");
        stage(program);
        QCOMPARE(readAll(path(QStringLiteral("quillora"))), OldProgram);
        QVERIFY(RecoverInterruptedUpdate(folder.path(), ReleaseFileNames()));
        QCOMPARE(readAll(path(QStringLiteral("update-new.quillora"))), program);
        QCOMPARE(readAll(path(ReleaseRecord::FileName)),
                 QByteArray("quillora update release 1\npending 1.0.0.59 0\nend\n"));
        const InstallProblem second = StageRelease(folder.path(), QStringLiteral("1.0.0.60"),
                                                   {{QStringLiteral("quillora"), 3, {}}}, {"new"}, ReleaseFileNames());
        QCOMPARE(second.kind, InstallProblem::Kind::AwaitsStart);
        QCOMPARE(readAll(path(QStringLiteral("update-new.quillora"))), program);
    }

    // The first start decides: only a release that says it has started is
    // put in place; whatever else it does refuses it, leaves the old
    // program and the user's files as they were, and is remembered.
    void judgeKeepsOnlyAReleaseThatProvesItself_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("code");
        using Trial = TrialOutcome::Kind;
        const int proved = int(Judgement::Kind::Proved);
        const int refused = int(Judgement::Kind::Refused);
        QTest::newRow("proves itself, then ends")
            << QByteArray("printf 'proved\\n' >&$fd; exit 7") << proved << int(Trial::Passed) << 7;
        QTest::newRow("exits 1") << QByteArray("exit 1") << refused << int(Trial::Failed) << 1;
        QTest::newRow("ends without a word") << QByteArray("exit 0") << refused << int(Trial::Failed) << 0;
        QTest::newRow("aborts") << QByteArray("kill -ABRT $$") << refused << int(Trial::Crashed) << 6;
        QTest::newRow("says something else")
            << QByteArray("printf 'started\\n' >&$fd; exit 0") << refused << int(Trial::Failed) << 0;
        QTest::newRow("cannot be loaded") << QByteArray("exit 127") << refused << int(Trial::CannotStart) << 127;
        QTest::newRow("hangs") << QByteArray("exec sleep 600") << refused << int(Trial::TimedOut) << 2;
    }
    void judgeKeepsOnlyAReleaseThatProvesItself()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(int, how);
        QFETCH(int, code);
        const QByteArray program = newProgram(body);
        stage(program);
        const Judgement judgement = JudgePendingRelease(folder.path(), ReleaseFileNames(), {}, 1500);
        QCOMPARE(int(judgement.kind), kind);
        QCOMPARE(judgement.version, Version);
        QCOMPARE(readAll(path(QStringLiteral("collatz.dll"))), UserFile);
        if (judgement.kind == Judgement::Kind::Proved) {
            QCOMPARE(judgement.exitCode, code);
            QCOMPARE(readAll(path(QStringLiteral("quillora"))), program);
            QCOMPARE(installerFiles(), QStringList());
            return;
        }
        QCOMPARE(int(judgement.how.kind), how);
        QCOMPARE(judgement.how.code, code);
        QCOMPARE(readAll(path(QStringLiteral("quillora"))), OldProgram);
        QCOMPARE(installerFiles(), QStringList{ReleaseRecord::FileName});
        QCOMPARE(readAll(path(ReleaseRecord::FileName)),
                 QByteArray("quillora update release 1\nrefused 1.0.0.59\nend\n"));
    }

    // Starts that were killed with the new release, so that nobody saw how
    // it ended, are counted; after the last one it is refused unstarted.
    void triesRunOutWithoutAStart()
    {
        stage(newProgram("touch \"$(dirname \"$0\")/started\"; exit 1"));
        ReleaseRecord record{Version, ReleaseRecord::MaxTries, {}};
        QCOMPARE(record.write(InstallFolder(folder.path())), 0);
        const Judgement judgement = JudgePendingRelease(folder.path(), ReleaseFileNames(), {}, 1500);
        QCOMPARE(judgement.kind, Judgement::Kind::Refused);
        QVERIFY(!QFile::exists(path(QStringLiteral("started"))));
        QCOMPARE(readAll(path(QStringLiteral("quillora"))), OldProgram);
    }

    // A refusal keeps the newest refused version; a later release that
    // proves itself is put in place, and the refusal stays on record.
    void refusalIsRememberedAcrossReleases()
    {
        QCOMPARE((ReleaseRecord{{}, 0, QStringLiteral("1.0.0.60")}).write(InstallFolder(folder.path())), 0);
        stage(newProgram("exit 1"));
        QCOMPARE(RefusePendingRelease(folder.path(), ReleaseFileNames()), Version);
        QCOMPARE(ReleaseRecord::read(InstallFolder(folder.path()))->refused, QStringLiteral("1.0.0.60"));
        const QByteArray fixed = newProgram("printf 'proved\\n' >&$fd");
        stage(fixed);
        QCOMPARE(JudgePendingRelease(folder.path(), ReleaseFileNames(), {}, 1500).kind, Judgement::Kind::Proved);
        QCOMPARE(readAll(path(QStringLiteral("quillora"))), fixed);
        QCOMPARE(readAll(path(ReleaseRecord::FileName)),
                 QByteArray("quillora update release 1\nrefused 1.0.0.60\nend\n"));
    }

    // Only a record written whole is believed.
    void recordIsReadOnlyWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::newRow("both") << QByteArray("quillora update release 1\npending 1.0.0.59 2\nrefused 1.0.0.58\nend\n")
                              << true;
        QTest::newRow("cut short") << QByteArray("quillora update release 1\npending 1.0.0.59 2\n") << false;
        QTest::newRow("no version") << QByteArray("quillora update release 1\npending x 2\nend\n") << false;
        QTest::newRow("tries negative") << QByteArray("quillora update release 1\npending 1.0 -1\nend\n") << false;
        QTest::newRow("pending twice") << QByteArray("quillora update release 1\npending 1.0 1\npending 1.1 1\nend\n")
                                       << false;
        QTest::newRow("another heading") << QByteArray("quillora update journal 1\nend\n") << false;
    }
    void recordIsReadOnlyWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        const auto record = ReleaseRecord::parse(bytes);
        QCOMPARE(record.has_value(), read);
        if (record)
            QCOMPARE(record->toBytes(), bytes);
    }
};

QTEST_GUILESS_MAIN(ReleaseJudgeTest)
#include "tst_releasejudge.moc"
