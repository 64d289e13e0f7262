// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Every text of the windows stands out from its ground by at least 4.5:1
// whatever the desktop's theme: the program draws with its own palette. Run
// offscreen with a dark palette handed over as a desktop would, and under
// Xvfb with real desktop themes (GTK's Adwaita dark, KDE's Breeze Dark, a
// high-contrast scheme); QUILLORA_DARK_DESKTOP=1 makes sure the theme really
// was dark when the program started.

#include "WindowFixture.h"

#include "CaptionButton.h"
#include "CaptionLabel.h"
#include "CaptionedMenu.h"
#include "DesignedControl.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "VisualStyle.h"
#include "udlgAbout.h"
#include "udlgWhatIs.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QValueAxis>

#include <cmath>

namespace {

double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

// The contrast ratio of two colours as WCAG defines it: from 1 (alike) to 21
// (black on white).
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in a picture against its ground: the ground is
// the commonest colour, the text the colour farthest from it.
double textContrast(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(ground, most) = std::pair(it.key(), it.value());
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(ground, it.key()));
    return best;
}

QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// Collects what falls below 4.5:1, with its ratio.
struct Judge
{
    QStringList unreadable;
    QStringList measured;

    void operator()(const QString &what, double ratio)
    {
        measured << QStringLiteral("%1 %2").arg(what).arg(ratio, 0, 'f', 1);
        if (ratio < 4.5)
            unreadable << QStringLiteral("%1: contrast %2").arg(what).arg(ratio, 0, 'f', 1);
    }
    // The texts of a widget as shown on screen, inside its frame.
    void shown(QWidget *widget, int inset = 0)
    {
        const QImage picture = widget->grab().toImage();
        (*this)(nameOf(widget), textContrast(picture.copy(picture.rect().adjusted(inset, inset, -inset, -inset))));
    }
    // Each run of a document against the ground it lies on.
    void document(QTextEdit *box)
    {
        const QColor ground = box->palette().color(QPalette::Base);
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            const QColor blockGround = block.blockFormat().background().style() == Qt::NoBrush
                ? ground
                : block.blockFormat().background().color();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (it.fragment().text().trimmed().isEmpty())
                    continue;
                const QColor text = format.foreground().style() == Qt::NoBrush ? box->palette().color(QPalette::Text)
                                                                               : format.foreground().color();
                const QColor runGround = format.background().style() == Qt::NoBrush ? blockGround
                                                                                    : format.background().color();
                (*this)(nameOf(box) + QStringLiteral(" \"") + it.fragment().text().left(20) + u'"',
                        contrast(text.rgb(), runGround.rgb()));
            }
        }
    }
    void verify()
    {
        qInfo().noquote() << "contrast:" << measured.join(QStringLiteral(", "));
        if (!unreadable.isEmpty())
            qWarning().noquote() << unreadable.join(u'\n');
        QVERIFY(unreadable.isEmpty());
    }
};

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QPalette desktop = QApplication::palette();
        const bool dark = luminance(desktop.color(QPalette::Window).rgb()) < 0.2;
        if (qEnvironmentVariableIntValue("QUILLORA_DARK_DESKTOP"))
            QVERIFY2(dark, "the desktop theme did not hand over a dark palette");
        if (!dark) {
            // Light text on dark ground, as a dark desktop theme hands it over.
            const QColor light(0xee, 0xee, 0xee), darkGround(0x2d, 0x2d, 0x2d);
            QApplication::setPalette(QPalette(light, darkGround, darkGround.lighter(), darkGround.darker(), darkGround,
                                              light, Qt::white, QColor(0x1e, 0x1e, 0x1e), darkGround));
        }
        LoadDesignFonts();
        QVERIFY(ApplyVisualStyle(QStringLiteral("Windows10")));
    }

    void mainWindowAfterCalculating()
    {
        WindowFixture f;
        TDlgCollatz *w = f.window.get();
        f.calculate(QStringLiteral("27"));
        QTRY_VERIFY(Designed<CaptionButton>(w, "brnPrintGraph")->isEnabled());
        Judge judge;
        for (QWidget *text :
             QList<QWidget *>{Designed<CaptionLabel>(w, "lblResults"), Designed<CaptionLabel>(w, "lblNumber"),
                              Designed<CaptionLabel>(w, "lblTotal"), Designed<CaptionButton>(w, "btnCalc"),
                              Designed<CaptionButton>(w, "brnPrintGraph"), Designed<CaptionButton>(w, "btnClose"),
                              Designed<ResultGrid>(w, "JvDBGrid")->horizontalHeader(), w->menuBar()})
            judge.shown(text, 2);
        judge.shown(Designed<QLineEdit>(w, "edtNumero"), 3);
        judge.shown(Designed<ResultGrid>(w, "JvDBGrid")->viewport());
        for (QMenu *menu : {Designed<CaptionedMenu>(w, "ficheiro1"), Designed<CaptionedMenu>(w, "idioma1"),
                            Designed<CaptionedMenu>(w, "ajuda1")})
            judge.shown(menu);
        // The chart's texts lie on its background, outside the plot.
        QChart *chart = Designed<ResultChart>(w, "DBChart")->findChild<QChartView *>()->chart();
        const QRgb ground = chart->backgroundBrush().color().rgb();
        judge(QStringLiteral("chart title"), contrast(chart->titleBrush().color().rgb(), ground));
        for (QAbstractAxis *axis : chart->axes()) {
            const QString which = axis->alignment() == Qt::AlignLeft ? QStringLiteral("left")
                                                                     : QStringLiteral("bottom");
            judge(which + QStringLiteral(" axis title"), contrast(axis->titleBrush().color().rgb(), ground));
            judge(which + QStringLiteral(" axis labels"), contrast(axis->labelsBrush().color().rgb(), ground));
        }
        judge.verify();
    }

    void infoWindows()
    {
        WindowFixture f;
        Judge judge;
        TdlgAbout about(f.siLangDispatcher.get(), f.window.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        for (QLabel *label : about.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                judge.shown(label);
        judge.shown(about.OKButton, 2);
        judge.document(about.reNote);
        TdlgWhatIs whatIs(f.siLangDispatcher.get(), f.window.get());
        whatIs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whatIs));
        judge.document(whatIs.reInfo);
        judge.verify();
    }
};

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
