// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallationSettings.h"
#include "ProfileFile.h"
#include "ResultCheck.h"
#include "SystemCause.h"
#include "siLangDispatcher.h"
#include "uSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cerrno>

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void loadAndSave_data()
    {
        QTest::addColumn<QByteArray>("file"); // "<missing>": no file at all
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray defaults = "[General]\r\nLeft=0\r\nTop=0\r\nLang=1\r\n";
        QTest::newRow("missing") << QByteArray("<missing>") << 0 << 0 << 1 << defaults;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 1 << defaults;
        QTest::newRow("without Lang") << QByteArray("[General]\r\nLeft=10\r\nTop=20\r\n") << 10 << 20 << 1
                                      << QByteArray("[General]\r\nLeft=10\r\nTop=20\r\nLang=1\r\n");
        for (const char *lang : {"0", "7", "x", ""})
            QTest::addRow("Lang %s", lang) << QByteArray("[General]\r\nLeft=1\r\nTop=2\r\nLang=") + lang + "\r\n"
                                           << 1 << 2 << 1 << QByteArray("[General]\r\nLeft=1\r\nTop=2\r\nLang=1\r\n");
        QTest::newRow("Lang 4") << QByteArray("[General]\r\nLang=4\r\n") << 0 << 0 << 4
                                << QByteArray("[General]\r\nLang=4\r\nLeft=0\r\nTop=0\r\n");
        QTest::newRow("Left abc") << QByteArray("[General]\r\nLeft=abc\r\nTop=5\r\nLang=3\r\n") << 0 << 5 << 3
                                  << QByteArray("[General]\r\nLeft=0\r\nTop=5\r\nLang=3\r\n");
        QTest::newRow("negative positions") << QByteArray("[General]\r\nLeft=-1280\r\nTop=-5\r\nLang=2\r\n") << -1280
                                            << -5 << 2 << QByteArray("[General]\r\nLeft=-1280\r\nTop=-5\r\nLang=2\r\n");
        QTest::newRow("hexadecimal") << QByteArray("[General]\r\nLeft=0x10\r\nTop=$20\r\nLang=0X5\r\n") << 16 << 32 << 5
                                     << QByteArray("[General]\r\nLeft=16\r\nTop=32\r\nLang=5\r\n");
        QTest::newRow("bare 0x is not a number") << QByteArray("[General]\r\nLeft=0x\r\nTop=$\r\n") << 0 << 0 << 1
                                                 << QByteArray("[General]\r\nLeft=0\r\nTop=0\r\nLang=1\r\n");
        QTest::newRow("mixed-case names") << QByteArray("[gENERAL]\r\nleft = 3\r\nTOP=4\r\nlAnG=6\r\n") << 3 << 4 << 6
                                          << QByteArray("[gENERAL]\r\nleft=3\r\nTOP=4\r\nlAnG=6\r\n");
        QTest::newRow("other section and comments survive")
            << QByteArray(
                   "; kept\r\n[Other]\r\nLeft=99\r\n\r\n[General]\r\n; also kept\r\nLeft=7\r\n\r\n[Tail]\r\nx=1\r\n")
            << 7 << 0 << 1
            << QByteArray(
                   "; kept\r\n[Other]\r\nLeft=99\r\n\r\n[General]\r\n; also kept\r\nLeft=7\r\nTop=0\r\nLang=1\r\n"
                   "\r\n[Tail]\r\nx=1\r\n");
        QTest::newRow("LF line ends are rewritten with CR LF")
            << QByteArray("[General]\nLeft=1\nTop=1\nLang=1\n") << 1 << 1 << 1
            << QByteArray("[General]\r\nLeft=1\r\nTop=1\r\nLang=1\r\n");
    }
    void loadAndSave()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, lang);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("collatz.dat"));
        if (file != "<missing>") {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QWidget window;
        TsiLangDispatcher dispatcher;
        QVERIFY_OK(LoadSettings(path, &window, &dispatcher));
        QCOMPARE(window.x(), left);
        QCOMPARE(window.y(), top);
        QCOMPARE(int(dispatcher.ActiveLanguage()), lang);
        QVERIFY_OK(SaveSettings(path, &window, &dispatcher));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), saved);
    }

    void saveIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d/collatz.dat"));
        QWidget window;
        TsiLangDispatcher dispatcher;
        const Result<> saved = SaveSettings(path, &window, &dispatcher);
        QVERIFY2(!saved, "no error");
        const QString text = saved.error().english();
        QVERIFY2(text.startsWith(QStringLiteral("Unable to write to %1. ").arg(path)), qPrintable(text));
        QVERIFY2(text.endsWith(SystemCause(ENOENT).english() + u'.'), qPrintable(text)); // the cause, and a full stop
    }

    // What decides whether a deciphered settings file is used or left alone.
    void profileText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isProfile");
        QTest::newRow("written by the program") << QByteArray("[General]\r\nLeft=-8\r\nTop=0\r\nLang=1\r\n") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("comments and blanks") << QByteArray("; mine\n\n# too\n[General]\nLang = 3\n") << true;
        QTest::newRow("UTF-8 letters") << QByteArray("; configuração\n[General]\n") << true;
        QTest::newRow("a line of words") << QByteArray("[General]\nnot a key\n") << false;
        QTest::newRow("control byte") << QByteArray("[General]\nLang=1\x01\n") << false;
        QTest::newRow("NUL") << QByteArray("[General]\nLang=1\0\n", 17) << false;
        QTest::newRow("not UTF-8") << QByteArray("[General]\nLang=\xff\n") << false;
        QByteArray noise(64, Qt::Uninitialized);
        for (int n = 0; n < noise.size(); ++n)
            noise[n] = char((n * 151 + 7) ^ (n >> 1));
        QTest::newRow("deciphered with another key") << noise << false;
    }
    void profileText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isProfile);
        QCOMPARE(ProfileFile::isProfileText(bytes), isProfile);
    }

    void profileIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("decimal") << "42" << 42 << true;
        QTest::newRow("negative") << "-42" << -42 << true;
        QTest::newRow("largest") << "2147483647" << 2147483647 << true;
        QTest::newRow("too large") << "2147483648" << 0 << false;
        QTest::newRow("hex wraps") << "$FFFFFFFF" << -1 << true;
        QTest::newRow("hex too long") << "0x100000000" << 0 << false;
        QTest::newRow("trailing text") << "12abc" << 0 << false;
        QTest::newRow("decimal point") << "1.5" << 0 << false;
    }
    void profileIntegers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, valid);
        const auto parsed = ParseProfileInteger(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // The example of quillora.conf that the package ships: as it stands it
    // changes no default, and its sample lines of the update keys, once
    // uncommented, are values the program takes.
    void installationSettingsExample()
    {
        const QString example = QStringLiteral(QUILLORA_SOURCE_DIR "/resources/examples/quillora.conf");
        const InstallationSettings shipped = InstallationSettings::loadFile(example);
        QCOMPARE(shipped.problems.size(), 0);
        QCOMPARE(shipped.cipherPassword, InstallationSettings::DefaultCipherPassword);
        QCOMPARE(shipped.updateHost, QString());
        QCOMPARE(shipped.updateTimeoutSeconds, InstallationSettings::DefaultUpdateTimeout);
        QCOMPARE(shipped.updateRootKeys, QList<QByteArray>());

        QFile file(example);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QRegularExpression(QStringLiteral("^#(Update\\w+=)"), QRegularExpression::MultilineOption),
                     QStringLiteral("\\1"));
        QTemporaryDir folder;
        const QString uncommented = folder.filePath(QStringLiteral("quillora.conf"));
        QFile out(uncommented);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write(text.toUtf8()) > 0);
        out.close();
        const InstallationSettings set = InstallationSettings::loadFile(uncommented);
        QCOMPARE(set.problems.size(), 0);
        QVERIFY(!set.updateHost.isEmpty());
        QCOMPARE(set.updateTimeoutSeconds, InstallationSettings::DefaultUpdateTimeout);
        QCOMPARE(set.updateRootKeys.size(), 1);
        QCOMPARE(set.updateRootKeys.value(0).size(), 32);
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
