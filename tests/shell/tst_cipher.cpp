#include "CipherFile.h"
#include "InstallationSettings.h"
#include "Rc4.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
            << InstallationSettings::DefaultCipherPassword
            << QByteArray("[General]\r\nLeft=0\r\nTop=0\r\nLang=1\r\n")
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
        CipherFile(path("plain"), path("cipher"), password, true);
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
        CipherFile(path("plain"), path("cipher"), password, true);
        const QByteArray cipher = readAll(path("cipher"));
        QCOMPARE(cipher.size(), size);

        // Chunked processing equals RC4 over the whole file at once.
        QByteArray whole = plain;
        Rc4(CipherKey(password)).apply(whole.data(), whole.size());
        QCOMPARE(cipher, whole);

        CipherFile(path("cipher"), path("back"), password, false);
        QCOMPARE(readAll(path("back")), plain);
        CipherFile(path("cipher"), path("twice"), password, true); // enciphering twice restores too
        QCOMPARE(readAll(path("twice")), plain);
    }

    void emptySourceEmptiesExistingDestination()
    {
        writeAll(path("empty"), {});
        writeAll(path("dest"), "old content");
        CipherFile(path("empty"), path("dest"), password, false);
        QVERIFY(QFile::exists(path("dest")));
        QCOMPARE(readAll(path("dest")).size(), 0);
    }

    void missingSourceLeavesDestination()
    {
        writeAll(path("dest"), "keep me");
        try {
            CipherFile(path("nothing"), path("dest"), password, false);
            QFAIL("no error raised");
        } catch (const std::exception &failure) {
            const QString text = QString::fromUtf8(failure.what());
            QVERIFY2(text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path("nothing"))),
                     qPrintable(text));
            QVERIFY(text.size() > QStringLiteral("Cannot open file \"%1\". ").arg(path("nothing")).size());
        }
        QCOMPARE(readAll(path("dest")), QByteArray("keep me"));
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
        try {
            CipherFile(path("plain"), target, password, true);
            QFAIL("no error raised");
        } catch (const std::exception &failure) {
            const QString text = QString::fromUtf8(failure.what());
            QVERIFY2(text.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target)),
                     qPrintable(text));
        }
        if (readOnly) {
            QCOMPARE(readAll(target), QByteArray("old"));
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
};

QTEST_GUILESS_MAIN(CipherTest)
#include "tst_cipher.moc"
