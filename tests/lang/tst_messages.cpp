// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Message.h"
#include "ProgramTranslators.h"
#include "SystemCause.h"
#include "siLangDispatcher.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>

namespace {

// The table is local, so the entries are copied out. A missing section gives an empty list, which
// the size check of the first test turns into a failure.
QList<TranslationEntry> rows()
{
    const TranslationTable table = MessageTranslator::LoadTable();
    const TranslationSection *section = table.section(QStringLiteral("stStrings_Unicode"));
    return section ? section->entries : QList<TranslationEntry>();
}

// Sorted, so that a translation may use the placeholders in another order; repeats are kept, so
// "%1 %1" does not match "%1".
QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// The C++ string literals of a call's argument, joined and unescaped.
QString literalText(const QString &literals)
{
    // Matches one literal with its escapes, so an escaped quote does not end it. Adjacent literals
    // such as "ab" "cd" are found one after the other and give abcd.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString text;
    for (const QRegularExpressionMatch &match : literal.globalMatch(literals)) {
        const QString raw = match.captured(1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                text += raw[i];
                continue;
            }
            const QChar e = raw[++i];
            text += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
        }
    }
    return text;
}

// Every text the program's code marks as a message: Message("..."),
// tr("...") and QT_TR_NOOP("..."), QT_TRANSLATE_NOOP(context, "...") and
// QCoreApplication::translate(context, "..."), whatever the context.
QStringList markedTexts(QStringList *where)
{
    // The text must be made of literals alone and be followed by the closing bracket: tr("a" "b")
    // matches, while Message(text) and a call with a further argument do not. The \b keeps out
    // names that merely end in tr or Message, such as attr(.
    static const QRegularExpression marked(
        QStringLiteral("(?:\\bMessage\\(|\\btr\\(|QT_TR_NOOP\\(|QT_TRANSLATE_NOOP\\([^,()]*,|"
                       "QCoreApplication::translate\\([^,()]*,)"
                       "\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)\\)"));
    QStringList texts;
    // The tests' folder is not among these, so sample texts such as "A text without a row." need
    // no row. A folder added to the program has to be added here, or its texts go unchecked.
    for (const char *folder : {"base", "shell", "calc", "ui", "kit", "tools", "lang"}) {
        QDirIterator files(QStringLiteral(QUILLORA_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Comments show how texts are marked; only code marks them.
            static const QRegularExpression comment(QStringLiteral("^\\s*//.*$"), QRegularExpression::MultilineOption);
            // With the multiline option ^ and $ match at each line, so whole comment lines go,
            // while a comment after code on the same line stays.
            const QString code = QString::fromUtf8(file.readAll()).remove(comment);
            for (const QRegularExpressionMatch &match : marked.globalMatch(code)) {
                texts.append(literalText(match.captured(1)));
                where->append(file.fileName());
            }
        }
    }
    return texts;
}

} // namespace

// Checks the message table against the program's own sources and then the path of a message
// through it: Message keeps an English text and its arguments, ProgramTranslators supplies the
// translation while it lives, and text() joins the two. Each test that needs a language makes its
// own translators, so none is carried over to the next test.
class MessagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Every row: six texts, none empty, with the same placeholders; no two
    // rows share a name or an English text.
    void everyRowHasSixTextsWithTheSamePlaceholders()
    {
        const QList<TranslationEntry> entries = rows();
        QVERIFY(entries.size() > 20);
        QSet<QString> names, english;
        for (const TranslationEntry &entry : entries) {
            QVERIFY2(!names.contains(entry.name), qPrintable(entry.name));
            names.insert(entry.name);
            QVERIFY2(entry.cells.size() == NumOfLanguages, qPrintable(entry.name));
            // English is the reference and the key: code names a message by its English text, so
            // two rows with the same one could not be told apart.
            const QString source = entry.cell(int(LanguageNumber::English));
            QVERIFY2(!english.contains(source), qPrintable(entry.name));
            english.insert(source);
            for (const InterfaceLanguage &language : InterfaceLanguages) {
                const QString text = entry.cell(int(language.number));
                const QString where = entry.name + u' ' + language.dispatcherName.toString();
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where));
                QVERIFY2(placeholders(text) == placeholders(source), qPrintable(where));
                // Line breaks are counted by their CR, so a translation has to keep as many lines
                // as the English text.
                QVERIFY2(text.count(u'\r') == source.count(u'\r'), qPrintable(where + QLatin1String(" (line breaks)")));
            }
        }
    }

    // The rows of Qt's own texts name texts that Qt translates (so that
    // they are met), and give each a Portuguese text.
    void qtTextsAreQtsOwn()
    {
        const TranslationTable table = MessageTranslator::LoadTable();
        const TranslationSection *qtTexts = table.section(QStringLiteral("stDlgsCaptions_Unicode"));
        QVERIFY(qtTexts && !qtTexts->entries.isEmpty());
        const ProgramTranslators translators(LanguageNumber::German);
        for (const TranslationEntry &entry : qtTexts->entries) {
            const QByteArray context = entry.name.toUtf8();
            const QByteArray source = entry.cell(int(LanguageNumber::English)).toUtf8();
            // In this section the row's name is Qt's context and its English cell the source text.
            // A result equal to the English text means that the context or the source is not
            // known, since translate() gives an unknown source back unchanged.
            QVERIFY2(QCoreApplication::translate(context.constData(), source.constData())
                         != entry.cell(int(LanguageNumber::English)),
                     (context + ' ' + source).constData());
            QVERIFY2(!entry.cell(int(LanguageNumber::Portuguese)).isEmpty(), (context + ' ' + source).constData());
        }
        // The German translators are still alive here; Qt asks the translator installed last
        // first, so the Portuguese text wins.
        const ProgramTranslators portuguese(LanguageNumber::Portuguese);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Seleccionar tudo"));
    }

    // A message the code shows without a row would reach every user in
    // English.
    void everyMarkedTextHasARow()
    {
        QSet<QString> english;
        for (const TranslationEntry &entry : rows())
            english.insert(entry.cell(int(LanguageNumber::English)));
        QStringList where;
        const QStringList texts = markedTexts(&where);
        // If the pattern or the source folder were wrong, few texts or none would be found and the
        // loop would pass without checking anything.
        QVERIFY(texts.size() > 10);
        for (qsizetype i = 0; i < texts.size(); ++i)
            QVERIFY2(english.contains(texts[i]), qPrintable(where[i] + QLatin1String(": no row for ") + texts[i]));
    }

    void messageSpeaksTheTranslatorsLanguage_data()
    {
        QTest::addColumn<LanguageNumber>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Portuguese") << LanguageNumber::Portuguese
                                    << "Não é possível criar o ficheiro \"/x/%2\". Não há espaço livre no dispositivo.";
        QTest::newRow("German")
            << LanguageNumber::German
            << "Die Datei „/x/%2“ kann nicht erstellt werden. Auf dem Gerät ist kein Speicherplatz mehr frei.";
        QTest::newRow("English") << LanguageNumber::English << "Cannot create file \"/x/%2\". No space left on device.";
        QTest::newRow("French") << LanguageNumber::French
                                << QString::fromUtf8("Impossible de créer le fichier «\u00a0/x/%2\u00a0». Il ne reste "
                                                     "plus d'espace libre sur le périphérique.");
    }
    // The cause is translated too, and a "%2" inside a file name is left as
    // it is; the English text for the logs stays English.
    void messageSpeaksTheTranslatorsLanguage()
    {
        QFETCH(LanguageNumber, language);
        QFETCH(QString, expected);
        // Built before the translators exist, so the language is chosen when text() is called.
        // Replacing one argument after the other would put the cause into the "%2" of the file
        // name; the expected texts show "/x/%2" intact.
        const Message message =
            Message("Cannot create file \"%1\". %2.").arg(QStringLiteral("/x/%2")).arg(SystemCause(ENOSPC));
        const ProgramTranslators translators(language);
        QCOMPARE(message.text(), expected);
        QCOMPARE(message.english(), QStringLiteral("Cannot create file \"/x/%2\". No space left on device."));
        QCOMPARE(MessageFailure(message).what(), message.english().toStdString());
    }

    // A cause the table does not know is the row "System error" with the
    // system's English words, never those of the process's locale; a text
    // without a row stays as it is, and the translator notes it.
    void unknownTextsStayAsTheyAre()
    {
        const ProgramTranslators translators(LanguageNumber::German);
        // The number behind EXDEV belongs to the platform, so it is filled in by arg() and not
        // written out.
        QCOMPARE(SystemCause(EXDEV).text(), QStringLiteral("Systemfehler %1 (Invalid cross-device link)").arg(EXDEV));
        QCOMPARE(SystemCause(EXDEV).english(),
                 QStringLiteral("System error %1 (Invalid cross-device link)").arg(EXDEV));
        QCOMPARE(Message("A text without a row.").text(), QStringLiteral("A text without a row."));
        QCOMPARE(QCoreApplication::translate("QNotOurs", "Nothing of ours"), QStringLiteral("Nothing of ours"));
    }

    // A failed QFile call gives the row of its error number, whatever Qt's
    // translation of its errorString() says.
    void fileFailureIsChosenByItsErrorNumber()
    {
        const ProgramTranslators translators(LanguageNumber::German);
        QFile full(QStringLiteral("/dev/full"));
        // Each write to /dev/full fails with "no space left". Without Unbuffered the byte would
        // stay in Qt's buffer, write() would report 1, and the error would come at the flush.
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QCOMPARE(full.write("x", 1), qint64(-1));
        const Message cause = SystemCause(full);
        QCOMPARE(cause.text(), QStringLiteral("Auf dem Gerät ist kein Speicherplatz mehr frei"));
        QCOMPARE(cause.english(), QStringLiteral("No space left on device"));
        QFile missing(QStringLiteral("/nonexistent-folder/x"));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QCOMPARE(SystemCause(missing).text(), QStringLiteral("Die Datei oder der Ordner existiert nicht"));
    }

    // Messages and Qt's own texts follow the dispatcher's language.
    void followsTheLanguageSwitch()
    {
        // Declared before the translators, so it is destroyed after them and they do not follow a
        // dispatcher that is gone.
        TsiLangDispatcher dispatcher;
        ProgramTranslators translators;
        translators.follow(&dispatcher);
        // The same object is read after each switch: text() has to look its translation up anew
        // and may not keep the first one.
        const Message message("The print job \"DBChart\" could not be completed.");
        QCOMPARE(message.text(), QStringLiteral("Não foi possível concluir o trabalho de impressão \"DBChart\"."));
        dispatcher.setActiveLanguage(LanguageNumber::German);
        QCOMPARE(message.text(), QStringLiteral("Der Druckauftrag „DBChart“ konnte nicht abgeschlossen werden."));
        QVERIFY(translators.hasQtTranslation());
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
        dispatcher.setActiveLanguage(LanguageNumber::Italian);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("Ann&ulla"));
        dispatcher.setActiveLanguage(LanguageNumber::English);
        QVERIFY(!translators.hasQtTranslation());
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
        QCOMPARE(message.text(), message.english());
    }

    // LC_ALL goes before LC_MESSAGES and that before LANG; an empty value counts as not set. The
    // language code alone decides: "pt_BR.UTF-8" gives Portuguese and "es_ES@euro" Spanish.
    void languageOfTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<LanguageNumber>("expected");
        QTest::newRow("LANG German") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
                                     << LanguageNumber::German;
        QTest::newRow("LANG Brazilian") << QByteArray() << QByteArray() << QByteArray("pt_BR.UTF-8")
                                        << LanguageNumber::Portuguese;
        QTest::newRow("LC_MESSAGES over LANG")
            << QByteArray() << QByteArray("fr_FR.UTF-8") << QByteArray("de_DE.UTF-8") << LanguageNumber::French;
        QTest::newRow("LC_ALL over both")
            << QByteArray("es_ES@euro") << QByteArray("fr_FR") << QByteArray("de_DE") << LanguageNumber::Spanish;
        QTest::newRow("Italian, no country")
            << QByteArray() << QByteArray() << QByteArray("it") << LanguageNumber::Italian;
        QTest::newRow("Dutch") << QByteArray() << QByteArray() << QByteArray("nl_NL.UTF-8") << LanguageNumber::English;
        // "C" is a set value, so it hides the German LANG and gives English rather than being
        // passed over.
        QTest::newRow("C") << QByteArray() << QByteArray("C") << QByteArray("de_DE.UTF-8") << LanguageNumber::English;
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << LanguageNumber::English;
    }
    void languageOfTheEnvironment()
    {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(LanguageNumber, expected);
        // An empty value removes the variable, so that neither the user's own environment nor the
        // row before shows through.
        const auto set = [](const char *name, const QByteArray &value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
        QCOMPARE(LanguageOfEnvironment(), expected);
    }
};

QTEST_GUILESS_MAIN(MessagesTest)
#include "tst_messages.moc"
