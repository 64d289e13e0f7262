// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WaveList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QtEndian>

class SoundsTest : public QObject
{
    Q_OBJECT

private slots:
    void waveFormats_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("ident");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("seconds");
        QTest::newRow("warning") << 0 << "warning" << 3 << 44100 << 2.0;
        QTest::newRow("error") << 1 << "error" << 4 << 48000 << 1.31;
        QTest::newRow("ok") << 2 << "ok" << 5 << 44100 << 1.62;
    }
    void waveFormats()
    {
        QFETCH(int, entry);
        QFETCH(QString, description);
        QFETCH(int, ident);
        QFETCH(int, rate);
        QFETCH(double, seconds);
        WaveList list(nullptr);
        const WaveList::Entry &sound = list.entries().at(entry);
        QCOMPARE(sound.description, description);
        QCOMPARE(sound.ident, ident);
        QFile file(QString(sound.resource).remove(QStringLiteral("qrc")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wave = file.readAll();
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wave.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wave.constData() + at); };
        QVERIFY(wave.startsWith("RIFF") && wave.mid(8, 8) == "WAVEfmt ");
        QCOMPARE(u16(20), 1); // PCM
        QCOMPARE(u16(22), 2); // stereo
        QCOMPARE(int(u32(24)), rate);
        QCOMPARE(u16(34), 16); // bits
        QCOMPARE(wave.mid(36, 4), QByteArray("data"));
        QCOMPARE(qRound(u32(40) / (rate * 4.0) * 100), qRound(seconds * 100));
    }

    void playingNeverWaits()
    {
        WaveList list(nullptr);
        QElapsedTimer clock;
        clock.start();
        list.play(0);
        list.play(0); // again at once: the first is cut, nothing queues
        list.play(7); // no such entry: nothing
        QVERIFY(clock.elapsed() < 1000);
    }
};

QTEST_MAIN(SoundsTest)
#include "tst_sounds.moc"
