// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ControlFile.h"
#include "SafeFileName.h"
#include "UpdateFixture.h"
#include "UpdateSignature.h"
#include "UpdateVersion.h"
#include "UtcZone.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Signature = QByteArray(128, 'a');

const QByteArray Header = "product=Quillora\nchannel=stable\nserial=1765880000\nsigned=2026-12-16T09:30:00Z\n"
                          "expires=2027-01-15T09:30:00Z\n";

QByteArray valid(const QByteArray &extra = {})
{
    return "[update]\n" + Header
        + "version=1.0.0.59\ndate=16/12/2026\ntime=09:30\n"
          "[file1]\nname=quillora\nsize=10\nsignature="
        + Signature + "\n" + extra;
}

// valid() with one whole line replaced, or removed when replacement is
// null; the line must occur exactly once, so that a row breaks one thing.
QByteArray edited(const QByteArray &line, const QByteArray &replacement)
{
    QByteArray bytes = valid();
    const QByteArray whole = '\n' + line + '\n';
    if (bytes.count(whole) != 1)
        qFatal("\"%s\" is not one line of the valid control file", line.constData());
    return bytes.replace(whole, replacement.isNull() ? QByteArray("\n") : '\n' + replacement + '\n');
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(QUILLORA_SIGN_TOOL), args);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

} // namespace

class ControlFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAValidFile()
    {
        const auto control = ControlFile::parse(
            "; comment\r\n[Update]\r\nVersion = 1.0.0.59\r\ndate=16/12/2026\r\ntime=09:30\r\n"
            "Product=Quillora\r\nchannel = stable\r\nserial=0042\r\nsigned=2026-12-16T09:30:00Z\r\n"
            "expires=2027-01-15T09:30:00Z\r\n\r\n"
            "[file1]\r\nname=quillora\r\nsize=10\r\nsignature="
            + Signature
            + "\r\n"
              "[file2]\nname=collatz.dll\nsize=0\nsignature="
            + Signature
            + "\n"
              "[whatsnewSP]\nfile=whatsnew.txt\nsize=5\nsignature="
            + Signature
            + "\n"
              "[eulaPT]\nfile=eula.txt\nsize=7\nsignature="
            + Signature + "\n[unknown]\nkey=value\n");
        QVERIFY(control);
        QCOMPARE(control->version.toString(), QStringLiteral("1.0.0.59"));
        QCOMPARE(control->published, QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        QCOMPARE(control->product, QStringLiteral("Quillora"));
        QCOMPARE(control->channel, QStringLiteral("stable"));
        QCOMPARE(control->serial, 42u);
        QCOMPARE(control->signedAt, QDateTime(QDate(2026, 12, 16), QTime(9, 30), UtcZone()));
        QCOMPARE(control->expires, QDateTime(QDate(2027, 1, 15), QTime(9, 30), UtcZone()));
        QCOMPARE(control->files.size(), 2);
        QCOMPARE(control->files[1].name, QStringLiteral("collatz.dll"));
        QCOMPARE(control->files[0].size, 10);
        QCOMPARE(control->files[0].signature, QByteArray::fromHex(Signature));
        QCOMPARE(control->whatsNew.keys(), QStringList{QStringLiteral("SP")});
        QCOMPARE(control->licence.value(QStringLiteral("PT")).name, QStringLiteral("eula.txt"));
        QCOMPARE(ControlFile::parse(control->toBytes())->toBytes(), control->toBytes());
    }

    // Each row breaks one thing in an otherwise valid file, and the error
    // names that thing.
    void refusesFaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray sig = Signature;
        const QString notPlainName = QStringLiteral("[file1] names a file that is not a plain file name");
        const QString badVersion = QStringLiteral("[update] version is not a dotted version number");
        const QString badDateOrTime = QStringLiteral("[update] date or time is not in the form dd/mm/yyyy and hh:nn");
        const QString badSize = QStringLiteral("[file1] size is not a number of bytes up to %1");
        const QString badSignature = QStringLiteral("[file1] signature is not 128 hexadecimal digits");
        const QString badSerial = QStringLiteral("[update] serial is not a whole number of up to 18 digits");
        const QString badExpires = QStringLiteral("[update] expires is not a UTC time like 2027-01-31T12:00:00Z");
        const QString notUtf8 = QStringLiteral("the file is not UTF-8 text");
        const QString notKeyLine = QStringLiteral("line %1 is neither a section nor a key=value line");
        QTest::newRow("empty") << QByteArray() << "there is no section [update]";
        QTest::newRow("no update section")
            << QByteArray("[file1]\nname=a\nsize=1\nsignature=" + sig) << "there is no section [update]";
        QTest::newRow("key before any section") << "version=1\n" + valid() << notKeyLine.arg(1);
        QTest::newRow("line without =") << valid("[x]\njust text\n") << notKeyLine.arg(15);
        QTest::newRow("section twice") << valid("[FILE1]\nname=b\nsize=1\nsignature=" + sig)
                                       << "line 14: section [file1] appears twice";
        QTest::newRow("key twice") << valid("[x]\na=1\nA=2\n") << "line 16: key a appears twice";
        QTest::newRow("version letters") << edited("version=1.0.0.59", "version=1.0.0.5a") << badVersion;
        QTest::newRow("version five parts") << edited("version=1.0.0.59", "version=1.0.0.5.9") << badVersion;
        QTest::newRow("version empty part") << edited("version=1.0.0.59", "version=1..0") << badVersion;
        QTest::newRow("version signed") << edited("version=1.0.0.59", "version=+1.0") << badVersion;
        QTest::newRow("date other format") << edited("date=16/12/2026", "date=2026-12-16") << badDateOrTime;
        QTest::newRow("date impossible") << edited("date=16/12/2026", "date=31/02/2026") << badDateOrTime;
        QTest::newRow("time impossible") << edited("time=09:30", "time=25:30") << badDateOrTime;
        QTest::newRow("no time") << edited("time=09:30", {}) << "[update] has no time";
        const qint64 max = ControlFile::MaxReleaseSize;
        QTest::newRow("size negative") << edited("size=10", "size=-1") << badSize.arg(max);
        QTest::newRow("size hexadecimal") << edited("size=10", "size=0x10") << badSize.arg(max);
        QTest::newRow("size too large") << edited("size=10", "size=999999999999") << badSize.arg(max);
        QTest::newRow("release too large")
            << valid("[file2]\nname=b\nsize=" + QByteArray::number(max - 9) + "\nsignature=" + sig)
            << QStringLiteral("[file2] size is not a number of bytes up to %1").arg(max - 10);
        QTest::newRow("signature short") << edited("signature=" + sig, "signature=" + sig.left(126)) << badSignature;
        QTest::newRow("signature not hex")
            << edited("signature=" + sig, "signature=" + QByteArray(128, 'g')) << badSignature;
        QTest::newRow("no signature") << edited("signature=" + sig, {}) << "[file1] has no signature";
        QTest::newRow("name ../") << edited("name=quillora", "name=../quillora") << notPlainName;
        QTest::newRow("name ..") << edited("name=quillora", "name=..") << notPlainName;
        QTest::newRow("name absolute") << edited("name=quillora", "name=/etc/passwd") << notPlainName;
        QTest::newRow("name in folder") << edited("name=quillora", "name=d/collatz.db") << notPlainName;
        QTest::newRow("name backslash") << edited("name=quillora", "name=..\\x") << notPlainName;
        QTest::newRow("name hidden") << edited("name=quillora", "name=.profile") << notPlainName;
        QTest::newRow("name twice") << valid("[file2]\nname=QUILLORA\nsize=1\nsignature=" + sig)
                                    << "QUILLORA is listed twice";
        QTest::newRow("file numbers gap") << valid("[file3]\nname=b\nsize=1\nsignature=" + sig)
                                          << "the [fileN] sections are not numbered 1, 2, 3 ...";
        QByteArray manyFiles;
        for (int n = 2; n <= ControlFile::MaxFiles + 1; ++n)
            manyFiles += QStringLiteral("[file%1]\nname=f%1\nsize=1\nsignature=").arg(n).toLatin1() + sig + '\n';
        QTest::newRow("too many files") << valid(manyFiles)
                                        << QStringLiteral("more than %1 files are listed").arg(ControlFile::MaxFiles);
        QTest::newRow("text name ../") << valid("[eulaEN]\nfile=../eula\nsize=1\nsignature=" + sig)
                                       << "[eulaen] names a file that is not a plain file name";
        const QString textTooLarge =
            QStringLiteral("[eulaen] size is not a number of bytes up to %1").arg(ControlFile::MaxTextSize);
        QTest::newRow("text too large") << valid("[eulaEN]\nfile=e\nsize=2000000\nsignature=" + sig) << textTooLarge;
        QTest::newRow("not UTF-8") << valid("[x]\na=\xff\xfe\n") << notUtf8;
        QTest::newRow("NUL byte") << valid(QByteArray("[x]\na=b\0c\n", 11)) << notUtf8;
        for (const char *key : {"product", "channel", "serial", "signed", "expires"}) {
            const QByteArray line = Header.mid(Header.indexOf(key)).split('\n').first();
            QTest::newRow(qPrintable(QStringLiteral("no %1").arg(QLatin1StringView(key))))
                << edited(line, {}) << QStringLiteral("[update] has no %1").arg(QLatin1StringView(key));
        }
        QTest::newRow("product with blank") << edited("product=Quillora", "product=Quill ora")
                                            << "[update] product is not a word of up to 40 letters, digits, . _ -";
        QTest::newRow("serial negative") << edited("serial=1765880000", "serial=-1") << badSerial;
        QTest::newRow("serial too long") << edited("serial=1765880000", "serial=" + QByteArray(19, '9')) << badSerial;
        const QByteArray expires = "expires=2027-01-15T09:30:00Z";
        QTest::newRow("expires local time") << edited(expires, "expires=2027-01-15T09:30:00") << badExpires;
        QTest::newRow("expires with offset") << edited(expires, "expires=2027-01-15T09:30:00+01:00") << badExpires;
        QTest::newRow("expires impossible") << edited(expires, "expires=2027-02-30T09:30:00Z") << badExpires;
        QTest::newRow("too long") << valid("; " + QByteArray(ControlFile::MaxSize, 'x') + "\n")
                                  << QStringLiteral("the file is larger than %1 bytes").arg(ControlFile::MaxSize);
    }
    void refusesFaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const auto control = ControlFile::parse(bytes);
        QVERIFY(!control);
        QCOMPARE(control.error().english(), message);
    }

    void refusesOtherProductChannelOrExpired_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("accepted");
        const QDateTime expiry(QDate(2027, 1, 15), QTime(9, 30), UtcZone());
        QTest::newRow("ours, in time") << "Quillora"
                                       << "stable" << expiry.addSecs(-1) << true;
        QTest::newRow("expired") << "Quillora"
                                 << "stable" << expiry << false;
        QTest::newRow("other product") << "Othello"
                                       << "stable" << expiry.addSecs(-1) << false;
        QTest::newRow("other channel") << "Quillora"
                                       << "beta" << expiry.addSecs(-1) << false;
        QTest::newRow("product differs in case") << "quillora"
                                                 << "stable" << expiry.addSecs(-1) << false;
        // Signed at 2026-12-16T09:30:00Z: a clock that far behind would let a
        // document dated in the future stretch its validity at will.
        const QDateTime signedAt(QDate(2026, 12, 16), QTime(9, 30), UtcZone());
        QTest::newRow("signed within the clock skew") << "Quillora"
                                                      << "stable" << signedAt.addSecs(-300) << true;
        QTest::newRow("signed in the future") << "Quillora"
                                              << "stable" << signedAt.addSecs(-301) << false;
    }

    // A control file is believed for a year after it was signed at most.
    void refusesAControlFileValidForOverAYear_data()
    {
        QTest::addColumn<QByteArray>("expires");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("365 days") << QByteArray("2027-12-16T09:30:00Z") << true;
        QTest::newRow("365 days and a second") << QByteArray("2027-12-16T09:30:01Z") << false;
        QTest::newRow("centuries") << QByteArray("2999-12-31T23:59:59Z") << false;
    }
    void refusesAControlFileValidForOverAYear()
    {
        QFETCH(QByteArray, expires);
        QFETCH(bool, accepted);
        const auto control = ControlFile::parse(QByteArray(valid()).replace("2027-01-15T09:30:00Z", expires));
        QVERIFY(control);
        const Result<> meant = control->checkFor(QStringLiteral("Quillora"), QStringLiteral("stable"),
                                                 QDateTime(QDate(2026, 12, 17), QTime(0, 0), UtcZone()));
        QCOMPARE(meant.ok(), accepted);
        if (!accepted)
            QVERIFY2(meant.error().english().contains(QStringLiteral("longer than 365 days")),
                     qPrintable(meant.error().english()));
    }

    // The signing tool makes no such control file, and says why.
    void toolRefusesAValidityOverAYear_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("365") << "365" << 0;
        QTest::newRow("366") << "366" << 1;
        QTest::newRow("3000000") << "3000000" << 1;
    }
    void toolRefusesAValidityOverAYear()
    {
        QFETCH(QString, days);
        QFETCH(int, exitCode);
        Release release;
        release.write(QStringLiteral("quillora"), "program");
        QCOMPARE(release.publish(QStringLiteral("1.2.3.4"), {QStringLiteral("--valid-days"), days}), exitCode == 0);
        QCOMPARE(QFile::exists(QDir(release.folder()).filePath(QStringLiteral("TestWU.INF"))), exitCode == 0);
        if (exitCode != 0)
            QCOMPARE(
                release.lastError(),
                QStringLiteral("quillora-sign: --valid-days must be a whole number up to 365, not \"%1\"\n").arg(days));
    }
    void refusesOtherProductChannelOrExpired()
    {
        QFETCH(QString, product);
        QFETCH(QString, channel);
        QFETCH(QDateTime, now);
        QFETCH(bool, accepted);
        const auto control = ControlFile::parse(valid());
        QVERIFY(control);
        QCOMPARE(control->checkFor(product, channel, now).ok(), accepted);
    }

    void comparesVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("last part") << "1.0.0.59"
                                   << "1.0.0.58" << 1;
        QTest::newRow("numeric, not text") << "1.0.0.10"
                                           << "1.0.0.9" << 1;
        QTest::newRow("first part wins") << "2.0"
                                         << "1.9.9.9" << 1;
        QTest::newRow("missing parts are 0") << "1.2"
                                             << "1.2.0.0" << 0;
        QTest::newRow("older") << "1.0.0.57"
                               << "1.0.0.58" << -1;
        QTest::newRow("leading zeros") << "1.01"
                                       << "1.1" << 0;
    }
    void comparesVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const auto ordering = *UpdateVersion::parse(a) <=> *UpdateVersion::parse(b);
        QCOMPARE(ordering < 0 ? -1 : ordering > 0 ? 1 : 0, order);
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        for (const char *name : {"quillora", "collatz.dll", "a-b_c+d.1", "X"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char *name :
             {"", ".", "..", "../x", "a/b", "a\\b", "/abs", ".hidden", "-rf", "a..b", "a b", "ç", "C:x", "a\nb"})
            QTest::newRow(name) << QString::fromUtf8(name) << false;
        QTest::newRow("101 characters") << QString(101, u'a') << false;
    }
    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(IsSafeUpdateFileName(name), safe);
    }

    void toolSignsAndPublishes()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("secret")), pub = dir.filePath(QStringLiteral("public"));
        QCOMPARE(runTool({QStringLiteral("keygen"), secret, pub}), 0);
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(secret) & others, QFileDevice::Permissions());
        QCOMPARE(runTool({QStringLiteral("keygen"), secret, pub}), 1); // never overwrites a secret key
        const QByteArray key = QByteArray::fromHex(readFile(pub).trimmed());

        QDir release(dir.filePath(QStringLiteral("release")));
        QVERIFY(release.mkpath(QStringLiteral(".")));
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(release.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(QStringLiteral("quillora"), "program");
        write(QStringLiteral("whatsnewSP.txt"), "nuevo");
        write(QStringLiteral("eulaEN.txt"), "licence");
        QCOMPARE(runTool({QStringLiteral("sign"), secret, release.filePath(QStringLiteral("quillora"))}), 0);
        const auto lines = UpdateSignature::ReadLines(readFile(release.filePath(QStringLiteral("quillora.sig"))));
        QVERIFY(lines && lines->size() == 1);
        QCOMPARE(lines->first().key, key);
        QVERIFY(UpdateSignature::Verify(SignedKind::File, QStringLiteral("quillora"), "program",
                                        lines->first().signature, key));
        QVERIFY(QFile::remove(release.filePath(QStringLiteral("quillora.sig"))));

        // No key list yet: an installation would refuse whatever is published.
        QCOMPARE(runTool({QStringLiteral("publish"), secret, release.path(), QStringLiteral("1.2.3.4")}), 1);
        QCOMPARE(runTool({QStringLiteral("keys"), QStringLiteral("--sign"), secret, release.path(), pub}),
                 1); // no root document yet
        QCOMPARE(runTool({QStringLiteral("root"), QStringLiteral("--sign"), secret, release.path(), pub}), 0);
        QCOMPARE(runTool({QStringLiteral("keys"), QStringLiteral("--sign"), secret, release.path(), pub}), 0);
        QCOMPARE(runTool({QStringLiteral("publish"), secret, release.path(), QStringLiteral("1.2.3.4"),
                          QStringLiteral("16/12/2026"), QStringLiteral("09:30")}),
                 0);
        const QByteArray bytes = readFile(release.filePath(QStringLiteral("TestWU.INF")));
        const QList<QByteArray> signers = UpdateSignature::Signers(
            SignedKind::Control, QStringLiteral("TestWU.INF"), bytes,
            UpdateSignature::ReadLines(readFile(release.filePath(QStringLiteral("TestWU.INF.sig")))).valueOr({}),
            {key});
        QCOMPARE(signers, QList<QByteArray>{key});
        const auto control = ControlFile::parse(bytes);
        QVERIFY(control);
        QCOMPARE(control->version.toString(), QStringLiteral("1.2.3.4"));
        QCOMPARE(control->published, QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        QCOMPARE(control->files.size(), 1); // the trust chain's own files are not installed
        QCOMPARE(control->files[0].name, QStringLiteral("quillora"));
        QVERIFY(UpdateSignature::Verify(SignedKind::File, QStringLiteral("quillora"), "program",
                                        control->files[0].signature, key));
        QCOMPARE(control->whatsNew.value(QStringLiteral("SP")).name, QStringLiteral("whatsnewSP.txt"));
        QVERIFY(UpdateSignature::Verify(SignedKind::Eula, QStringLiteral("eulaEN.txt"), "licence",
                                        control->licence.value(QStringLiteral("EN")).signature, key));

        QCOMPARE(control->product, QStringLiteral("Quillora"));
        QCOMPARE(control->channel, QStringLiteral("stable"));
        QVERIFY(control->expires > QDateTime::currentDateTimeUtc().addDays(29));

        QCOMPARE(runTool({QStringLiteral("publish"), QStringLiteral("--serial"), QStringLiteral("77"),
                          QStringLiteral("--valid-days"), QStringLiteral("2"), QStringLiteral("--channel"),
                          QStringLiteral("beta"), secret, release.path(), QStringLiteral("1.2.3.5")}),
                 0);
        const auto second = ControlFile::parse(readFile(release.filePath(QStringLiteral("TestWU.INF"))));
        QCOMPARE(second->serial, 77u);
        QCOMPARE(second->channel, QStringLiteral("beta"));
        QVERIFY(second->expires < QDateTime::currentDateTimeUtc().addDays(3));
    }

    // Whatever else lies in a release folder would be signed and shipped to
    // every installation: user data, the installation's settings, a key.
    void toolRefusesAFolderWithForeignFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("holdsSecretKey");
        for (const char *name : {"collatz.ini", "collatz.dll", "collatz.txt", "quillora.conf", "update-trust",
                                 "update-serial", "update-root", "update-keys", "root-x.txt", "TestWU.KEYS.old",
                                 "release.key", ".hidden", "not safe", "d/collatz.db"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        QTest::newRow("secret key under a program's name") << QStringLiteral("quillora-cipher") << true;
    }
    void toolRefusesAFolderWithForeignFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, holdsSecretKey);
        Release release;
        const QDir folder(release.folder());
        QVERIFY(folder.mkpath(QFileInfo(name).path()));
        release.write(QStringLiteral("quillora"), "program");
        release.write(name,
                      holdsSecretKey ? readFile(release.secretKeyFile(QStringLiteral("release")))
                                     : QByteArray("user data"));
        QVERIFY(!release.publish(QStringLiteral("1.2.3.4")));
        QVERIFY2(release.lastError().contains(name.section(u'/', 0, 0)), qPrintable(release.lastError()));
        QVERIFY(!folder.exists(QStringLiteral("TestWU.INF")));
        QVERIFY(!folder.exists(QStringLiteral("TestWU.INF.sig")));
    }

    // The bytes a signature covers, pinned by a vector made outside the
    // program with OpenSSL 3, so that neither the kind, the name nor the
    // size can drop out of the signed context unnoticed:
    //   seed=000102...1e1f (32 bytes counting up)
    //   printf '302e020100300506032b657004220420%s' $seed | xxd -r -p > key.der
    //   openssl pkey -inform DER -in key.der -pubout -outform DER | tail -c 32   (public key)
    //   printf 'release 1.0.0.59\n' > content
    //   { printf 'quillora-update-v1\0control\0TestWU.INF\0%s\0' "$(wc -c < content)";
    //     openssl dgst -sha256 -binary content; } > context
    //   openssl pkeyutl -sign -rawin -inkey key.der -keyform DER -in context
    void signedContextKnownAnswer()
    {
        const QByteArray seed = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
        const QByteArray publicKey = QByteArray::fromHex(
            "03a107bff3ce10be1d70dd18e74bc09967e4d6309ba50d5f1ddc8664125531b8");
        const QByteArray context = QByteArray::fromHex(
            "7175696c6c6f72612d7570646174652d763100636f6e74726f6c005465737457552e494e46003137001e940ef6b7eb01af2875a1"
            "c1de66fa780e74dadf7cdfb8305e0622b8410cc574");
        const QByteArray signature = QByteArray::fromHex(
            "4af7ffa78589451ed34b9918c42f206d080a9411443b49f5e29c2b76fb0a87828c6e595919440294cfbfa74b1e8b4231ace814fe"
            "1853fa8aa302210a1b879b00");
        const QByteArray content = "release 1.0.0.59\n";
        const QString name = QStringLiteral("TestWU.INF");

        QCOMPARE(UpdateSignature::Context(SignedKind::Control, name, content).toHex(), context.toHex());
        QCOMPARE(UpdateSignature::Sign(SignedKind::Control, name, content, seed + publicKey).toHex(),
                 signature.toHex());
        QVERIFY(UpdateSignature::Verify(SignedKind::Control, name, content, signature, publicKey));
        // The same signature names one kind and one name only.
        QVERIFY(!UpdateSignature::Verify(SignedKind::Keys, name, content, signature, publicKey));
        QVERIFY(!UpdateSignature::Verify(SignedKind::Control, QStringLiteral("TestWU.KEYS"), content, signature,
                                         publicKey));
    }
};

QTEST_MAIN(ControlFileTest)
#include "tst_controlfile.moc"
