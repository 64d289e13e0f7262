// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "DesignedControl.h"
#include "Languages.h"
#include "ProgramModule.h"
#include "ProgramTranslators.h"
#include "TAction.h"
#include "UpdateCheck.h"
#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"
#include "siLangDispatcher.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct Notice
{
    QString title;
    QString text;
    QStringList buttons;
    QSize size;
    int buttonWidth = 0;
};

// Opens the update check from the Help menu and answers the box it shows.
Notice checkFromMenu(TDlgCollatz *window)
{
    Notice notice;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != u"LMDMBoxDlgWindow")
            return;
        notice.title = box->windowTitle();
        notice.text = box->findChild<QLabel *>(QStringLiteral("message"))->text();
        notice.size = box->size();
        const auto buttons = box->findChildren<QPushButton *>();
        for (QPushButton *button : buttons)
            notice.buttons << button->text();
        notice.buttonWidth = buttons.value(0) ? buttons[0]->width() : 0;
        if (!buttons.isEmpty())
            buttons[0]->click();
    });
    answer.start(10);
    Designed<TAction>(window, "ActionUdpates")->trigger();
    return notice;
}

// The main window's update check.
const UpdateCheck &updateCheckOf(const WindowFixture &f)
{
    return *Designed<UpdateCheck>(f.window.get(), QStringLiteral("updateCheck"));
}

// The wizard's language components of the main window, in language order.
QStringList wizardLanguageNames()
{
    WindowFixture f;
    QStringList names;
    for (const QObject *language : updateCheckOf(f).languages())
        names << language->objectName();
    return names;
}

} // namespace

class UpdateCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void languageCodes()
    {
        QStringList codes;
        for (const InterfaceLanguage &language : InterfaceLanguages)
            codes << language.updateCode;
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("PT"), QStringLiteral("DE"), QStringLiteral("EN"), QStringLiteral("SP"),
                              QStringLiteral("FR"), QStringLiteral("IT")}));
        QCOMPARE(wizardLanguageNames(),
                 (QStringList{QStringLiteral("WebUpdateWizardPortugese"), QStringLiteral("WebUpdateWizardGerman"),
                              QStringLiteral("WebUpdateWizardEnglish"), QStringLiteral("WebUpdateWizardSpanish"),
                              QStringLiteral("WebUpdateWizardFrench"), QStringLiteral("WebUpdateWizardItalian")}));
    }

    void noNewVersionNotice_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("outcome");
        const int unreachable = int(WebUpdate::Outcome::Unreachable);
        QTest::newRow("Portuguese") << 1 << "Informação"
                                    << "Não existe nova versão.\n\nO programa está actualizado."
                                    << "127.0.0.1:9" << unreachable;
        QTest::newRow("English") << 3 << "Information"
                                 << "There is no new version.\n\nThe program is up to date."
                                 << "127.0.0.1:9" << unreachable;
        QTest::newRow("Spanish, server unreachable") << 4 << "Información"
                                                     << "No hay nueva versión.\n\nEl programa está actualizado."
                                                     << "127.0.0.1:9" << unreachable;
    }
    void noNewVersionNotice()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, outcome);
        WindowFixture f({host, 2, {{QByteArray(32, '\x01')}}, {}, {}, {}, {}, {}});
        f.siLangDispatcher->setActiveLanguage(language);
        for (int time = 0; time < 2; ++time) {
            const Notice notice = checkFromMenu(f.window.get());
            QCOMPARE(notice.title, title);
            QVERIFY2(notice.text.startsWith(text), qPrintable(notice.text));
            QCOMPARE(notice.buttons, QStringList{QStringLiteral("Ok")});
            QCOMPARE(notice.buttonWidth, 75);
            QCOMPARE(notice.size, QSize(300, 120));
        }
        QCOMPARE(int(updateCheckOf(f).update()->lastOutcome()), outcome);
    }

    // A server that takes the connection and says nothing: after half a
    // second a window in the active language offers Cancel, which answers
    // "no new version" at once.
    void slowServerShowsAWindowWithCancel()
    {
        QTcpServer silent; // listens, never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        WindowFixture f({QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()),
                         60,
                         {{QByteArray(32, '\x01')}},
                         {},
                         {},
                         {},
                         {},
                         {}});
        f.siLangDispatcher->setActiveLanguage(4);
        QString busyText;
        qint64 busyIcon = 0;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            auto *busy = QApplication::activeModalWidget();
            if (!busy || busy->objectName() != u"UpdateBusyWindow")
                return;
            busyText = busy->findChild<QLabel *>(QStringLiteral("text"))->text();
            busyIcon = busy->windowIcon().cacheKey();
            busy->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        });
        cancel.start(10);
        const Notice notice = checkFromMenu(f.window.get());
        QCOMPARE(busyText, updateCheckOf(f).languages()[3]->LookingForUpdate);
        QCOMPARE(busyIcon, f.window->windowIcon().cacheKey()); // the program's icon
        // Cancel is no answer: the notice says the search was stopped.
        QCOMPARE(notice.title, QStringLiteral("Información"));
        QCOMPARE(notice.text, QStringLiteral("Se canceló la búsqueda de una nueva versión."));
        QCOMPARE(updateCheckOf(f).update()->lastOutcome(), WebUpdate::Outcome::Cancelled);
    }

    // A check that cannot run says why, in the active language, instead of
    // "no new version".
    void checkThatCannotRunSaysWhy_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("module"); // the network module's file: as built, missing or damaged
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QByteArray>("serial"); // what update-serial holds; nothing: there is none
        QTest::addColumn<QString>("text");
        const QByteArray key(32, '\x01');
        const QString host = QStringLiteral("127.0.0.1:9");
        QTest::newRow("no update server, English")
            << 3 << "built" << key << QString() << QByteArray()
            << "No update server is set up for this installation (UpdateHost in quillora.conf), so no update was "
               "looked for.";
        QTest::newRow("no update server, Italian")
            << 6 << "built" << key << QString() << QByteArray()
            << "Per questa installazione non è configurato alcun server di aggiornamento (UpdateHost in "
               "quillora.conf), quindi non è stato cercato alcun aggiornamento.";
        QTest::newRow("damaged update-serial, French")
            << 5 << "built" << key << host << QByteArray("12ab\n")
            << "Le registre des mises à jour acceptées « %2 » est endommagé ; aucune mise à jour ne peut être "
               "acceptée avant qu'il soit réparé ou supprimé.";
        QTest::newRow("network module missing, German")
            << 2 << "missing" << key << host << QByteArray()
            << "Die Suche nach einer neuen Version ist nicht möglich: Das Netzwerkmodul des Programms kann nicht "
               "geladen werden (die Datei quillora-http.so fehlt).";
        QTest::newRow("network module damaged, English")
            << 3 << "damaged" << key << host << QByteArray()
            << "The search for a new version cannot run: the program's network module cannot be loaded "
               "(quillora-http.so is not a module file: it is damaged or of another kind).";
        QTest::newRow("no trusted key, Portuguese")
            << 1 << "built" << QByteArray() << host << QByteArray()
            << "Não é possível procurar uma nova versão: não está definida nenhuma chave de confiança para "
               "actualizações (UpdatePublicKey em quillora.conf).";
    }
    void checkThatCannotRunSaysWhy()
    {
        QFETCH(int, language);
        QFETCH(QString, module);
        QFETCH(QByteArray, key);
        QFETCH(QString, host);
        QFETCH(QByteArray, serial);
        QFETCH(QString, text);
        const QString builtModules = ProgramModuleFolder();
        QTemporaryDir modules;
        if (module != u"built")
            SetProgramModuleFolder(modules.path());
        if (module == u"damaged") {
            QFile damaged(modules.filePath(QStringLiteral("quillora-http.so")));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("\x7f"
                          "ELF cut short");
        }
        QTemporaryDir installation;
        const QString serialFile = installation.filePath(QStringLiteral("update-serial"));
        if (!serial.isEmpty()) {
            QFile record(serialFile);
            QVERIFY(record.open(QIODevice::WriteOnly));
            record.write(serial);
        }
        WindowFixture f({host,
                         2,
                         {key.isEmpty() ? QList<QByteArray>() : QList{key}},
                         {},
                         {},
                         {},
                         {},
                         {installation.filePath(QStringLiteral("update-trust")), {}, {}, serialFile}});
        // The cause is one of the program's rows, in the active language.
        ProgramTranslators translators;
        translators.follow(f.siLangDispatcher.get());
        f.siLangDispatcher->setActiveLanguage(language);
        const Notice notice = checkFromMenu(f.window.get());
        SetProgramModuleFolder(builtModules);
        QString expected = text;
        expected.replace(QStringLiteral("%2"), serialFile);
        QVERIFY2(notice.text.startsWith(expected), qPrintable(notice.text));
        QCOMPARE(notice.title, f.window->MessageList().value(7));
        QCOMPARE(notice.buttons, QStringList{QStringLiteral("Ok")});
    }
};

QTEST_MAIN(UpdateCheckTest)
#include "tst_updatecheck.moc"
