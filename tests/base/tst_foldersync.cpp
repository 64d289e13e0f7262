// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "FolderSync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

// The answer a folder's sync gives here, as a file system would: 0 lets the
// real sync run. This executable's fsync stands before the C library's for
// the code linked into it.
static int syncAnswer = 0;

extern "C" int fsync(int fd)
{
    if (syncAnswer != 0) {
        errno = syncAnswer;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

// One policy for a folder's sync on every file system: done where it
// synced or where the file system cannot sync a folder at all, a failure
// where the sync failed.
class TestFolderSync : public QObject
{
    Q_OBJECT

private slots:
    void answer_data()
    {
        QTest::addColumn<int>("syncError");
        QTest::addColumn<int>("answer");
        QTest::addRow("synced") << 0 << 0;
        QTest::addRow("no folder sync on this file system (EINVAL)") << EINVAL << 0;
        QTest::addRow("no folder sync on this file system (ENOTSUP)") << ENOTSUP << 0;
        QTest::addRow("the disk failed") << EIO << EIO;
        QTest::addRow("the disk is full") << ENOSPC << ENOSPC;
    }
    void answer()
    {
        QFETCH(int, syncError);
        QFETCH(int, answer);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        syncAnswer = syncError;
        const int folderAnswer = SyncFolder(folder.path());
        const int parentAnswer = SyncParentFolder(folder.filePath(QStringLiteral("collatz.txt")));
        syncAnswer = 0;
        QCOMPARE(folderAnswer, answer);
        QCOMPARE(parentAnswer, answer);
    }

    void whatIsNoFolder()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(SyncFolder(folder.filePath(QStringLiteral("missing"))), ENOENT);
        QFile file(folder.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(SyncFolder(file.fileName()), ENOTDIR);
    }
};

QTEST_GUILESS_MAIN(TestFolderSync)
#include "tst_foldersync.moc"
