// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramVersion.h"
#include "TextList.h"
#include "siLangDispatcher.h"
#include "udlgAbout.h"
#include "udlgWhatIs.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Stands in for the desktop's browser.
class FakeBrowser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class InfoWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data()
    {
        QTest::addColumn<QList<unsigned>>("parts");
        QTest::addColumn<QString>("text");
        QTest::newRow("as built") << QList<unsigned>{1, 0, 0, 58} << "1.0.0, build 58";
        QTest::newRow("zeros") << QList<unsigned>{0, 0, 0, 0} << "0.0.0, build 0";
        QTest::newRow("largest build") << QList<unsigned>{2, 10, 3, 65535} << "2.10.3, build 65535";
    }
    void versionText()
    {
        QFETCH(QList<unsigned>, parts);
        QFETCH(QString, text);
        QCOMPARE(VersionText(parts[0], parts[1], parts[2], parts[3]), text);
    }

    void aboutWindow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("versionWord");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("notesStart");
        const QString sans = QStringLiteral("MS Sans Serif");
        QTest::newRow("Portuguese") << 1 << "Acerca ..."
                                    << "Versão" << sans << "Notas:";
        QTest::newRow("German") << 2 << "Über …"
                                << "Ausführung" << sans << "Hinweise:";
        QTest::newRow("English") << 3 << "About …"
                                 << "Version"
                                 << "Tahoma"
                                 << "Notes:";
        QTest::newRow("Spanish") << 4 << "Sobre …"
                                 << "Versión" << sans << "Notas:";
        QTest::newRow("French") << 5 << "À propos de …"
                                << "Version" << sans << "Remarques";
        QTest::newRow("Italian") << 6 << "A proposito di …"
                                 << "Versione" << sans << "Note:";
    }
    void aboutWindow()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, versionWord);
        QFETCH(QString, font);
        QFETCH(QString, notesStart);
        TsiLangDispatcher dispatcher;
        dispatcher.setActiveLanguage(language);
        TdlgAbout about(&dispatcher, nullptr);
        about.show();
        QCOMPARE(about.windowTitle(), title);
        QCOMPARE(about.Version->text(), versionWord + QStringLiteral(" ") + ProgramVersionText());
        QVERIFY(about.Version->text().contains(QStringLiteral(", build ")));
        QCOMPARE(about.Version->geometry().right() + 1, 326);
        QCOMPARE(about.ProductName->text(), QStringLiteral("Quillora"));
        QCOMPARE(about.Copyright->font().family(), font);
        QCOMPARE(about.reNote->font().family(), font);
        QVERIFY2(about.reNote->toPlainText().startsWith(notesStart), qPrintable(about.reNote->toPlainText()));
        QVERIFY(about.reNote->toPlainText().contains(QStringLiteral("Quillora")));
        QVERIFY(about.reNote->isReadOnly());
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.size(), QSize(348, 339));
        QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(about.OKButton->isDefault());
    }

    void explanationWindow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("Portuguese") << 1 << "Conjectura de Collatz - o que é ...";
        QTest::newRow("German") << 2 << "Collatz Vermutung - was ist ...";
        QTest::newRow("English") << 3 << "Collatz conjecture - what is ...";
        QTest::newRow("Spanish") << 4 << "Conjetura de Collatz: ¿qué es ...";
        QTest::newRow("French") << 5 << "Conjecture de Collatz - qu'est-ce que ...";
        QTest::newRow("Italian") << 6 << "Congettura di Collatz: cos'è ...";
    }
    void explanationWindow()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        TsiLangDispatcher dispatcher;
        dispatcher.setActiveLanguage(language);
        TdlgWhatIs whatIs(&dispatcher, nullptr);
        QCOMPARE(whatIs.windowTitle(), title);
        const QString text = whatIs.reInfo->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("5")) && text.contains(QStringLiteral("Collatz")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("f(n)")), "the hidden formula is shown");
        QCOMPARE(whatIs.size(), QSize(411, 368));
        QCOMPARE(whatIs.reInfo->geometry(), QRect(0, 0, 411, 329));
        QCOMPARE(whatIs.reInfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void documentIsReadFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("about"); // the About window, or the explanation
        QTest::addColumn<QString>("box");
        QTest::newRow("About") << true << "reNote";
        QTest::newRow("explanation") << false << "reInfo";
    }
    void documentIsReadFromTheKeyboard()
    {
        QFETCH(bool, about);
        QFETCH(QString, box);
        TsiLangDispatcher dispatcher;
        dispatcher.setActiveLanguage(3);
        std::unique_ptr<QDialog> window;
        if (about)
            window = std::make_unique<TdlgAbout>(&dispatcher, nullptr);
        else
            window = std::make_unique<TdlgWhatIs>(&dispatcher, nullptr);
        auto *document = window->findChild<QTextEdit *>(box);
        QVERIFY(document);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // The window opens with the keyboard in the document, at its start.
        QVERIFY(document->hasFocus());
        QCOMPARE(document->textCursor().position(), 0);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(document);
        QVERIFY(reader->state().focused && reader->state().readOnly);
        QVERIFY(reader->textInterface());
        // Read whole when the window opens, as the window's description.
        QCOMPARE(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Description),
                 document->toPlainText());
        // Down moves the caret to the next line, and a screen reader finds it there.
        QTest::keyClick(document, Qt::Key_Down);
        const int secondLine = document->textCursor().position();
        QVERIFY(secondLine > 0);
        QCOMPARE(reader->textInterface()->cursorPosition(), secondLine);

        // Tab passes over the document and never comes back to it.
        for (int n = 0; n < 4; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(!document->hasFocus(), qPrintable(QString::number(n)));
        }
        // Enter in the document presses OK.
        document->setFocus();
        QTest::keyClick(document, Qt::Key_Return);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(!window->isVisible());
    }

    void linkOpensTheWebSite()
    {
        FakeBrowser browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        TsiLangDispatcher dispatcher;
        TdlgAbout about(&dispatcher, nullptr);
        about.show();
        QTest::mouseClick(about.LMDslWebSite, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(TdlgAbout::WebSite)});
        QVERIFY(about.LMDslWebSite->isEnabled());
    }

    void eachOpeningTakesTheLanguageOfItsMoment()
    {
        TsiLangDispatcher dispatcher;
        dispatcher.setActiveLanguage(6);
        QString first;
        {
            TdlgWhatIs whatIs(&dispatcher, nullptr);
            first = whatIs.reInfo->toPlainText();
        }
        dispatcher.setActiveLanguage(3);
        TdlgWhatIs whatIs(&dispatcher, nullptr);
        QCOMPARE(whatIs.windowTitle(), QStringLiteral("Collatz conjecture - what is ..."));
        QVERIFY(whatIs.reInfo->toPlainText() != first);
        TdlgAbout about(&dispatcher, nullptr);
        about.show();
        QVERIFY(about.Version->text().startsWith(QStringLiteral("Version ")));
    }
};

QTEST_MAIN(InfoWindowsTest)
#include "tst_infowindows.moc"
