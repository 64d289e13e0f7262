// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ControlFile.h"
#include "Ed25519.h"
#include "SafeFileName.h"
#include "UpdateVersion.h"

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
        QCOMPARE(control->signedAt, QDateTime(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC));
        QCOMPARE(control->expires, QDateTime(QDate(2027, 1, 15), QTime(9, 30), Qt::UTC));
        QCOMPARE(control->files.size(), 2);
        QCOMPARE(control->files[1].name, QStringLiteral("collatz.dll"));
        QCOMPARE(control->files[0].size, 10);
        QCOMPARE(control->files[0].signature, QByteArray::fromHex(Signature));
        QCOMPARE(control->whatsNew.keys(), QStringList{"SP"});
        QCOMPARE(control->licence.value(QStringLiteral("PT")).name, QStringLiteral("eula.txt"));
        QCOMPARE(ControlFile::parse(control->toBytes())->toBytes(), control->toBytes());
    }

    void refusesFaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray sig = Signature;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no update section") << QByteArray("[file1]\nname=a\nsize=1\nsignature=" + sig);
        QTest::newRow("key before any section") << "version=1\n" + valid();
        QTest::newRow("line without =") << valid("[x]\njust text\n");
        QTest::newRow("section twice") << valid("[FILE1]\nname=b\nsize=1\nsignature=" + sig);
        QTest::newRow("key twice") << valid("[x]\na=1\nA=2\n");
        QTest::newRow("version letters") << QByteArray(valid()).replace("1.0.0.59", "1.0.0.5a");
        QTest::newRow("version five parts") << QByteArray(valid()).replace("1.0.0.59", "1.0.0.5.9");
        QTest::newRow("version empty part") << QByteArray(valid()).replace("1.0.0.59", "1..0");
        QTest::newRow("version signed") << QByteArray(valid()).replace("1.0.0.59", "+1.0");
        QTest::newRow("date other format") << QByteArray(valid()).replace("16/12/2026", "2026-12-16");
        QTest::newRow("date impossible") << QByteArray(valid()).replace("16/12/2026", "31/02/2026");
        QTest::newRow("time impossible") << QByteArray(valid()).replace("09:30", "25:30");
        QTest::newRow("no time") << QByteArray(valid()).replace("time=09:30", "");
        QTest::newRow("size negative") << QByteArray(valid()).replace("size=10", "size=-1");
        QTest::newRow("size hexadecimal") << QByteArray(valid()).replace("size=10", "size=0x10");
        QTest::newRow("size too large") << QByteArray(valid()).replace("size=10", "size=999999999999");
        QTest::newRow("release too large") << valid(
            "[file2]\nname=b\nsize=" + QByteArray::number(ControlFile::MaxReleaseSize - 9) + "\nsignature=" + sig);
        QTest::newRow("signature short") << QByteArray(valid()).replace(sig, sig.left(126));
        QTest::newRow("signature not hex") << QByteArray(valid()).replace(sig, QByteArray(128, 'g'));
        QTest::newRow("no signature") << QByteArray(valid()).replace("signature=" + sig, "");
        QTest::newRow("name ../") << QByteArray(valid()).replace("name=quillora", "name=../quillora");
        QTest::newRow("name ..") << QByteArray(valid()).replace("name=quillora", "name=..");
        QTest::newRow("name absolute") << QByteArray(valid()).replace("name=quillora", "name=/etc/passwd");
        QTest::newRow("name in folder") << QByteArray(valid()).replace("name=quillora", "name=d/collatz.db");
        QTest::newRow("name backslash") << QByteArray(valid()).replace("name=quillora", "name=..\\x");
        QTest::newRow("name hidden") << QByteArray(valid()).replace("name=quillora", "name=.profile");
        QTest::newRow("name twice") << valid("[file2]\nname=QUILLORA\nsize=1\nsignature=" + sig);
        QTest::newRow("file numbers gap") << valid("[file3]\nname=b\nsize=1\nsignature=" + sig);
        QTest::newRow("text name ../") << valid("[eulaEN]\nfile=../eula\nsize=1\nsignature=" + sig);
        QTest::newRow("text too large") << valid("[eulaEN]\nfile=e\nsize=2000000\nsignature=" + sig);
        QTest::newRow("not UTF-8") << valid("[x]\na=\xff\xfe\n");
        QTest::newRow("NUL byte") << valid(QByteArray("[x]\na=b\0c\n", 11));
        for (const char *key : {"product", "channel", "serial", "signed", "expires"}) {
            const QByteArray line = Header.mid(Header.indexOf(key)).split('\n').first() + '\n';
            QTest::newRow(qPrintable(QStringLiteral("no %1").arg(key))) << QByteArray(valid()).replace(line, "");
        }
        QTest::newRow("product with blank") << QByteArray(valid()).replace("=Quillora", "=Quill ora");
        QTest::newRow("serial negative") << QByteArray(valid()).replace("serial=1765880000", "serial=-1");
        QTest::newRow("serial too long") << QByteArray(valid()).replace("serial=1765880000",
                                                                        "serial=" + QByteArray(19, '9'));
        QTest::newRow("expires local time") << QByteArray(valid()).replace("09:30:00Z", "09:30:00");
        QTest::newRow("expires with offset") << QByteArray(valid()).replace("09:30:00Z", "09:30:00+01:00");
        QTest::newRow("expires impossible") << QByteArray(valid()).replace("2027-01-15", "2027-02-30");
        QTest::newRow("too long") << valid("; " + QByteArray(ControlFile::MaxSize, 'x') + "\n");
    }
    void refusesFaults()
    {
        QFETCH(QByteArray, bytes);
        const auto control = ControlFile::parse(bytes);
        QVERIFY(!control);
        QVERIFY(!control.error().english().isEmpty());
    }

    void refusesOtherProductChannelOrExpired_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("accepted");
        const QDateTime expiry(QDate(2027, 1, 15), QTime(9, 30), Qt::UTC);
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
                                                 QDateTime(QDate(2026, 12, 17), QTime(0, 0), Qt::UTC));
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
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("secret"));
        QCOMPARE(runTool({"keygen", secret, dir.filePath(QStringLiteral("public"))}), 0);
        QDir release(dir.filePath(QStringLiteral("release")));
        QVERIFY(release.mkpath(QStringLiteral(".")));
        QFile program(release.filePath(QStringLiteral("quillora")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("program");
        program.close();
        QProcess tool;
        tool.start(QStringLiteral(QUILLORA_SIGN_TOOL),
                   {"publish", "--valid-days", days, secret, release.path(), "1.2.3.4"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(release.exists(QStringLiteral("TestWU.INF")), exitCode == 0);
        if (exitCode != 0)
            QCOMPARE(
                QString::fromUtf8(tool.readAllStandardError()),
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
        QCOMPARE(runTool({"keygen", secret, pub}), 0);
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(secret) & others, QFileDevice::Permissions());
        QCOMPARE(runTool({"keygen", secret, pub}), 1); // never overwrites a secret key
        const QByteArray key = QByteArray::fromHex(readFile(pub).trimmed());

        QDir release(dir.filePath(QStringLiteral("release")));
        QVERIFY(release.mkpath(QStringLiteral(".")));
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(release.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write("quillora", "program");
        write("whatsnewSP.txt", "nuevo");
        write("eulaEN.txt", "licence");
        QCOMPARE(runTool({"sign", secret, release.filePath("quillora")}), 0);
        QVERIFY(Ed25519::verify("program", QByteArray::fromHex(readFile(release.filePath("quillora.sig"))), key));
        QVERIFY(QFile::remove(release.filePath("quillora.sig")));

        QCOMPARE(runTool({"publish", secret, release.path(), "1.2.3.4", "16/12/2026", "09:30"}), 0);
        const QByteArray bytes = readFile(release.filePath("TestWU.INF"));
        QVERIFY(Ed25519::verify(bytes, QByteArray::fromHex(readFile(release.filePath("TestWU.INF.sig"))), key));
        const auto control = ControlFile::parse(bytes);
        QVERIFY(control);
        QCOMPARE(control->version.toString(), QStringLiteral("1.2.3.4"));
        QCOMPARE(control->published, QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        QCOMPARE(control->files.size(), 1);
        QCOMPARE(control->files[0].name, QStringLiteral("quillora"));
        QVERIFY(Ed25519::verify("program", control->files[0].signature, key));
        QCOMPARE(control->whatsNew.value("SP").name, QStringLiteral("whatsnewSP.txt"));
        QVERIFY(Ed25519::verify("licence", control->licence.value("EN").signature, key));

        QCOMPARE(control->product, QStringLiteral("Quillora"));
        QCOMPARE(control->channel, QStringLiteral("stable"));
        QVERIFY(control->expires > QDateTime::currentDateTimeUtc().addDays(29));

        QCOMPARE(runTool({"publish", "--serial", "77", "--valid-days", "2", "--channel", "beta", secret, release.path(),
                          "1.2.3.5"}),
                 0);
        const auto second = ControlFile::parse(readFile(release.filePath("TestWU.INF")));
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
        for (const char *name : {"collatz.ini", "collatz.dll", "collatz.txt", "quillora.conf", "update-serial",
                                 "release.key", ".hidden", "not safe", "d/collatz.db"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        QTest::newRow("secret key under a program's name") << QStringLiteral("quillora-cipher") << true;
    }
    void toolRefusesAFolderWithForeignFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, holdsSecretKey);
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("secret"));
        QCOMPARE(runTool({"keygen", secret, dir.filePath(QStringLiteral("public"))}), 0);
        QDir release(dir.filePath(QStringLiteral("release")));
        QVERIFY(release.mkpath(QFileInfo(name).path()));
        const auto write = [&](const QString &file, const QByteArray &bytes) {
            QFile out(release.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        write(QStringLiteral("quillora"), "program");
        write(name, holdsSecretKey ? readFile(secret) : QByteArray("user data"));

        QProcess tool;
        tool.start(QStringLiteral(QUILLORA_SIGN_TOOL), {"publish", secret, release.path(), "1.2.3.4"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(said.contains(name.section(u'/', 0, 0)), qPrintable(said));
        QVERIFY(!release.exists(QStringLiteral("TestWU.INF")));
        QVERIFY(!release.exists(QStringLiteral("TestWU.INF.sig")));
    }
};

QTEST_MAIN(ControlFileTest)
#include "tst_controlfile.moc"
