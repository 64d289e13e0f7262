// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ChartLocale.h"

#include <QTest>

class ChartLocaleTest : public QObject
{
    Q_OBJECT

private slots:
    void axisLabelsGroupEveryThreeDigits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("label");
        QTest::newRow("Portugal") << "pt_PT"
                                  << "2\u00A0011\u00A0851\u00A0838";
        QTest::newRow("Spain") << "es_ES"
                               << "2.011.851.838";
        QTest::newRow("Poland") << "pl_PL"
                                << "2\u00A0011\u00A0851\u00A0838";
        QTest::newRow("Germany") << "de_DE"
                                 << "2.011.851.838";
        QTest::newRow("United States") << "en_US"
                                       << "2,011,851,838";
        QTest::newRow("France") << "fr_FR"
                                << "2\u202F011\u202F851\u202F838";
    }
    void axisLabelsGroupEveryThreeDigits()
    {
        QFETCH(QString, locale);
        QFETCH(QString, label);
        const QLocale chart = ChartLocale(QLocale(locale));
        QCOMPARE(chart.toString(2011851838.0, 'f', 0), label);
        QCOMPARE(chart.decimalPoint(), QLocale(locale).decimalPoint());
    }
};

QTEST_GUILESS_MAIN(ChartLocaleTest)
#include "tst_chartlocale.moc"
