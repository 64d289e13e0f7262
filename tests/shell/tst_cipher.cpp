// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CipherFile.h"
#include "FullDisk.h"
#include "InstallationSettings.h"
#include "Rc4.h"
#include "ResultCheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

int modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QStringList hiddenFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

QByteArray patterned(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int n = 0; n < size; ++n)
        bytes[n] = char((n * 7 + n / 256) & 0xFF);
    return bytes;
}

} // namespace

class CipherTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const char *name) { return dir.filePath(QLatin1String(name)); }
    const QString password = InstallationSettings::DefaultCipherPassword;

private slots:
    // Vectors computed independently (SHA-1 and RC4 written from their
    // definitions in another language).
    void knownVectors_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("default password, key stream")
            << InstallationSettings::DefaultCipherPassword << QByteArray(32, 0)
            << QByteArray::fromHex("879ae9af1efccc3433cb729eae28ac3e")
            << QByteArray::fromHex("19e19ccf06429e162a06808ab63260f382c886a38c0e4e9b5420d8d61443f0fc");
        QTest::newRow("default password, settings text")
            << InstallationSettings::DefaultCipherPassword << QByteArray("[General]\r\nLeft=0\r\nTop=0\r\nLang=1\r\n")
            << QByteArray::fromHex("879ae9af1efccc3433cb729eae28ac3e")
            << QByteArray::fromHex("42a6f9a16330ff7a770b8ac6d35414ceb2c58cf7e37e73ab592a94b77a24cdcd579a");
        QTest::newRow("odd length hashes half a character")
            << QStringLiteral("abc") << QByteArray(8, 0) << QByteArray::fromHex("4a3dec2d1f8245280855c42db0ee4239")
            << QByteArray::fromHex("88a89c2a9ed54a2d");
        QTest::newRow("empty password hashes nothing")
            << QString() << QByteArray(8, 0) << QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890")
            << QByteArray::fromHex("b4f20d9d0f03dff6");
    }
    void knownVectors()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, cipher);
        QCOMPARE(CipherKey(password), key);
        writeAll(path("plain"), plain);
        QVERIFY_OK(CipherFile(path("plain"), path("cipher"), password, true));
        QCOMPARE(readAll(path("cipher")), cipher);
    }

    void passwordsSharingHashedBytesShareKey()
    {
        // Only the first half of the UTF-16 bytes enter the hash.
        QCOMPARE(CipherKey(QStringLiteral("abcdXXXX")), CipherKey(QStringLiteral("abcdYYYY")));
        QVERIFY(CipherKey(QStringLiteral("abcdXXXX")) != CipherKey(QStringLiteral("abcXXXXX")));
    }

    void roundTrips_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {0, 1, 511, 512, 513, 600, 4097})
            QTest::addRow("%d bytes", size) << size;
    }
    void roundTrips()
    {
        QFETCH(int, size);
        const QByteArray plain = patterned(size);
        writeAll(path("plain"), plain);
        QVERIFY_OK(CipherFile(path("plain"), path("cipher"), password, true));
        const QByteArray cipher = readAll(path("cipher"));
        QCOMPARE(cipher.size(), size);

        // Chunked processing equals RC4 over the whole file at once.
        QByteArray whole = plain;
        Rc4(CipherKey(password)).apply(whole.data(), whole.size());
        QCOMPARE(cipher, whole);

        QVERIFY_OK(CipherFile(path("cipher"), path("back"), password, false));
        QCOMPARE(readAll(path("back")), plain);
        QVERIFY_OK(CipherFile(path("cipher"), path("twice"), password, true)); // enciphering twice restores too
        QCOMPARE(readAll(path("twice")), plain);
    }

    void emptySourceEmptiesExistingDestination()
    {
        writeAll(path("empty"), {});
        writeAll(path("dest"), "old content");
        QVERIFY_OK(CipherFile(path("empty"), path("dest"), password, false));
        QVERIFY(QFile::exists(path("dest")));
        QCOMPARE(readAll(path("dest")).size(), 0);
    }

    void missingSourceLeavesDestination()
    {
        writeAll(path("dest"), "keep me");
        const Result<> done = CipherFile(path("nothing"), path("dest"), password, false);
        QVERIFY2(!done, "no error raised");
        const QString text = done.error().english();
        QVERIFY2(text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path("nothing"))), qPrintable(text));
        QVERIFY(text.size() > QStringLiteral("Cannot open file \"%1\". ").arg(path("nothing")).size());
        QCOMPARE(readAll(path("dest")), QByteArray("keep me"));
    }

    // The companion tool speaks the language the environment asks for when
    // the program speaks it, the cause included; English otherwise.
    void toolSpeaksTheEnvironmentsLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << QByteArray(
            "de_DE.UTF-8") << "Die Datei „%1“ kann nicht geöffnet werden. Die Datei oder der Ordner existiert nicht.";
        QTest::newRow("Portuguese") << QByteArray("pt_PT.UTF-8")
                                    << "Não é possível abrir o ficheiro \"%1\". O ficheiro ou a pasta não existe.";
        QTest::newRow("Dutch") << QByteArray("nl_NL.UTF-8") << "Cannot open file \"%1\". No such file or directory.";
    }
    void toolSpeaksTheEnvironmentsLanguage()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, expected);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(QUILLORA_APP_DIR "/quillora-cipher"),
                   {QStringLiteral("decrypt"), path("nothing"), path("dest")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()).trimmed(),
                 QStringLiteral("quillora-cipher: ") + expected.arg(path("nothing")));
    }

    void destinationThatCannotBeCreated_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/dest") << false;
        QTest::newRow("read-only file") << QStringLiteral("readonly") << true;
    }
    void destinationThatCannotBeCreated()
    {
        QFETCH(QString, dest);
        QFETCH(bool, readOnly);
        const QString target = dir.filePath(dest);
        writeAll(path("plain"), "secret");
        if (readOnly) {
            writeAll(target, "old");
            QFile::setPermissions(target, QFileDevice::ReadOwner);
        }
        const Result<> done = CipherFile(path("plain"), target, password, true);
        QVERIFY2(!done, "no error raised");
        const QString text = done.error().english();
        QVERIFY2(text.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target)), qPrintable(text));
        if (readOnly) {
            QCOMPARE(readAll(target), QByteArray("old"));
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    // However the disk runs full, the destination is either the old file or
    // a whole new one, never empty or cut short, and the cause is named.
    void fullDiskKeepsTheOldDestination_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("file-size limit") << QStringLiteral("limit");
        QTest::newRow("small disk") << QStringLiteral("disk");
        QTest::newRow("companion tool") << QStringLiteral("tool");
    }
    void fullDiskKeepsTheOldDestination()
    {
        QFETCH(QString, how);
        const QString folder = dir.filePath(how);
        QDir().mkpath(folder);
        SmallDisk disk(folder);
        if (how == u"disk" && !disk.mounted())
            QSKIP("mounting a small disk needs root");
        const QString source = path("plain");
        const QString dest = folder + QStringLiteral("/collatz.dll");
        writeAll(source, patterned(256 * 1024));
        writeAll(dest, "the old protected file");
        ::chmod(QFile::encodeName(dest).constData(), 0640);

        QString failure;
        if (how == u"tool") {
            // 64 blocks of 512 bytes; the ignored signal stays ignored across exec.
            QProcess tool;
            tool.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("ulimit -f 64; trap '' XFSZ; exec \"$0\" encrypt \"$1\" \"$2\""),
                        QStringLiteral(QUILLORA_APP_DIR "/quillora-cipher"), source, dest});
            QVERIFY(tool.waitForFinished(60000));
            QVERIFY(tool.exitCode() != 0);
            failure = QString::fromLocal8Bit(tool.readAllStandardError());
        } else {
            std::optional<FileSizeLimit> limit;
            if (how == u"limit")
                limit.emplace(32 * 1024);
            else
                disk.fillLeaving(32 * 1024);
            if (const Result<> done = CipherFile(source, dest, password, true); !done)
                failure = done.error().english();
        }
        const QString cause = QString::fromLocal8Bit(std::strerror(how == u"disk" ? ENOSPC : EFBIG));
        QVERIFY2(failure.contains(QStringLiteral("Cannot create file \"%1\". %2").arg(dest, cause)),
                 qPrintable(failure));
        QCOMPARE(readAll(dest), QByteArray("the old protected file"));
        QCOMPARE(modeOf(dest), 0640);
        QCOMPARE(hiddenFiles(folder), QStringList()); // no temporary file stays behind
    }

    // Neither end is followed into something else, and nothing waits.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("message");
        QTest::newRow("destination links to a file") << "plain"
                                                     << "link"
                                                     << "Cannot create file";
        QTest::newRow("source is a FIFO") << "fifo"
                                          << "dest"
                                          << "Cannot open file";
        QTest::newRow("source links to /dev/zero") << "zero"
                                                   << "dest"
                                                   << "Cannot open file";
        QTest::newRow("source is a folder") << "folder"
                                            << "dest"
                                            << "Cannot open file";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, source);
        QFETCH(QString, dest);
        QFETCH(QString, message);
        QTemporaryDir here;
        const auto at = [&](const QString &name) { return here.filePath(name); };
        writeAll(at(QStringLiteral("plain")), "secret");
        writeAll(at(QStringLiteral("target")), "someone else's file");
        ::chmod(QFile::encodeName(at(QStringLiteral("target"))).constData(), 0604);
        QFile::link(at(QStringLiteral("target")), at(QStringLiteral("link")));
        QFile::link(QStringLiteral("/dev/zero"), at(QStringLiteral("zero")));
        ::mkfifo(QFile::encodeName(at(QStringLiteral("fifo"))).constData(), 0600);
        QDir(here.path()).mkdir(QStringLiteral("folder"));

        QVERIFY(!CipherFile(at(source), at(dest), password, true).ok());
        const Result<> done = CipherFile(at(source), at(dest), password, true);
        QVERIFY(!done);
        QVERIFY2(done.error().english().startsWith(message), qPrintable(done.error().english()));
        QCOMPARE(readAll(at(QStringLiteral("target"))), QByteArray("someone else's file"));
        QCOMPARE(modeOf(at(QStringLiteral("target"))), 0604);
        QVERIFY(QFileInfo(at(QStringLiteral("link"))).isSymLink());
        QVERIFY(!QFile::exists(at(QStringLiteral("dest"))));
    }
};

QTEST_GUILESS_MAIN(CipherTest)
#include "tst_cipher.moc"
