// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TestHttpServer.h"

#include "ChartPrintModule.h"
#include "DatabaseCause.h"
#include "EmptyDatabase.h"
#include "FullDisk.h"
#include "HttpFetch.h"
#include "InstallFolder.h"
#include "ModuleCheck.h"
#include "ProgramModule.h"
#include "ProgramTranslators.h"
#include "ReleaseFiles.h"
#include "UpdateInstaller.h"
#include "UpdateJournal.h"
#include "WebUpdateWizardLanguage.h"
#include "WebUpdateWizardPages.h"
#include "WizardLanguages.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A cause provoked for real: the program's cause, and the sentence that
// shows it to the user as the box or the wizard words it, in the language
// installed at the time.
struct Provoked
{
    Message cause;
    QString shown;
};

// The wizard's texts of a language.
const WebUpdateWizardLanguage &wizardTexts(LanguageNumber language)
{
    static QObject owner;
    static const QList<WebUpdateWizardLanguage *> all = CreateWizardLanguages(&owner);
    return *all[int(language) - 1];
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

Message printingFails(const QString &modules)
{
    const QString built = ProgramModuleFolder();
    SetProgramModuleFolder(modules);
    const auto printing = ProgramModuleInterface<ChartPrintModule>(QStringLiteral("quillora-print"));
    SetProgramModuleFolder(built);
    return printing ? Message() : printing.error();
}

Provoked printBox(const Message &cause)
{
    return {
        cause,
        Message("The chart cannot be printed: the program's printing module cannot be loaded (%1).").arg(cause).text()};
}

Provoked damagedModuleFile(LanguageNumber, const QString &folder)
{
    writeFile(folder + QStringLiteral("/quillora-print.so"), QByteArray(4096, 'x'));
    return printBox(printingFails(folder));
}

Provoked moduleOfAnotherKind(LanguageNumber, const QString &folder)
{
    QFile::copy(ProgramModuleFolder() + QStringLiteral("/quillora-sound.so"),
                folder + QStringLiteral("/quillora-print.so"));
    return printBox(printingFails(folder));
}

// An update whose files stand ready in memory, installed into folder.
Provoked install(LanguageNumber language, const QString &folder, const QString &name, const QByteArray &bytes)
{
    // The new program's own check of the modules it would run with; as from
    // its trial start, the installer has only its English words.
    const auto selfCheck = [](const QString &path, const QStringList &) {
        const Result<> modules = CheckModules(path, InstallFolder::staged({}), ProgramModuleInterfaces());
        return modules ? InstallProblem()
                       : InstallProblem{InstallProblem::Kind::ModuleFails, path + QStringLiteral("/quillora"),
                                        Message::Verbatim(modules.error().english())};
    };
    const InstallProblem problem = StageRelease(folder, QStringLiteral("1.0.0.59"), {{name, bytes.size(), {}}}, {bytes},
                                                ReleaseFileNames(), selfCheck);
    return {problem.cause, InstallFailureText(problem, wizardTexts(language))};
}

Provoked damagedModuleInTheWizard(LanguageNumber language, const QString &folder)
{
    return install(language, folder, QStringLiteral("quillora-http.so"), "not a module, only text");
}

Provoked fullDiskInTheWizard(LanguageNumber language, const QString &folder)
{
    // A real full disk where root may mount one, a file-size limit otherwise.
    const QString disk = folder + QStringLiteral("/disk");
    const SmallDisk small(disk, 64);
    const QByteArray program(256 * 1024, 'p');
    if (small.mounted())
        return install(language, disk, QStringLiteral("quillora-cipher"), program);
    const FileSizeLimit limit(64 * 1024);
    return install(language, folder, QStringLiteral("quillora-cipher"), program);
}

Provoked damagedDatabasePage(LanguageNumber, const QString &folder)
{
    const QString path = folder + QStringLiteral("/collatz.db");
    if (!CreateEmptyDatabase(path).ok())
        qFatal("no database");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damaged"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery fill(db);
        fill.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                 "INSERT INTO numero SELECT i, 'x', i FROM n"));
        fill.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damaged"));
    // The table's first page overwritten, as a broken disk or an editor would.
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.seek(4096);
    file.write(QByteArray(4096, char(0xA5)));
    file.close();
    Message cause;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damaged"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery read(db);
        if (!read.exec(QStringLiteral("SELECT * FROM numero ORDER BY rowid")))
            cause = DatabaseCause(read.lastError());
        else
            while (read.next()) {}
        if (cause.isEmpty() && read.lastError().isValid())
            cause = DatabaseCause(read.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damaged"));
    return {cause, Message("The calculation results cannot be read from the working database (%1).").arg(cause).text()};
}

Provoked fetchFails(LanguageNumber language, const QString &folder, TestHttpServer::Behaviour behaviour)
{
    TestHttpServer server(folder);
    server.setBehaviour(QStringLiteral("/wuTestWU/quillora"), behaviour);
    HttpFetch fetch(QUrl(QStringLiteral("http://%1/wuTestWU/quillora").arg(server.host())),
                    {1024, std::chrono::milliseconds(500), std::chrono::milliseconds(500)});
    QSignalSpy finished(&fetch, &HttpFetch::finished);
    if (!finished.wait(30000))
        qFatal("the fetch did not end");
    return {fetch.failure(),
            wizardTexts(language).CannotFetchFile.arg(QStringLiteral("quillora"), fetch.failure().text())};
}

Provoked notFoundOnTheServer(LanguageNumber language, const QString &folder)
{
    return fetchFails(language, folder, TestHttpServer::Behaviour::Serve); // nothing there: 404
}

Provoked serverTooSlow(LanguageNumber language, const QString &folder)
{
    return fetchFails(language, folder, TestHttpServer::Behaviour::Silent);
}

Provoked damagedJournal(LanguageNumber, const QString &folder)
{
    writeFile(folder + u'/' + InstallFolder::JournalName, "quillora update journal 1\nnot a line of it\n");
    const Result<> recovered = RecoverInterruptedUpdate(folder, ReleaseFileNames());
    const Message cause = recovered ? Message() : recovered.error();
    return {cause,
            Message("An interrupted update of the program could not be finished or undone (%1). Install "
                    "the program again.")
                .arg(cause)
                .text()};
}

using Provoke = std::function<Provoked(LanguageNumber, const QString &folder)>;

// A text without its names: what is quoted, and words with a dot or a
// slash (files and paths).
QString withoutNames(QString text)
{
    static const QRegularExpression names(QStringLiteral("\"[^\"]*\"|„[^“]*“|«[^»]*»|\\S*[./]\\S*"));
    return text.remove(names);
}

// The English words of a cause that a translation must not carry; the
// words the languages share are left out.
QStringList englishWords(const QString &english)
{
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{3,}\\b"));
    static const QStringList shared = {QStringLiteral("module"), QStringLiteral("HTTP"), QStringLiteral("signal"),
                                       QStringLiteral("version")};
    const QString text = withoutNames(english);
    QStringList words;
    for (const QRegularExpressionMatch &match : word.globalMatch(text))
        if (!shared.contains(match.captured()))
            words << match.captured();
    return words;
}

} // namespace

Q_DECLARE_METATYPE(Provoke)

// Every cause that reaches a box or the wizard is the program's own row,
// chosen by what failed, in the user's language; the log keeps it English.
class CausesTest : public QObject
{
    Q_OBJECT

private slots:
    void causeSpeaksTheLanguage_data()
    {
        QTest::addColumn<LanguageNumber>("language");
        QTest::addColumn<Provoke>("provoke");
        QTest::addColumn<QString>("english"); // what the log line holds of the cause
        const struct
        {
            const char *name;
            Provoke provoke;
            const char *english;
        } causes[] = {
            {"damaged module file", damagedModuleFile, "is not a module file: it is damaged or of another kind"},
            {"module of another kind", moduleOfAnotherKind, "is another module, not the one"},
            {"damaged module in the wizard", damagedModuleInTheWizard, "is not a module file"},
            {"damaged database page", damagedDatabasePage, "database disk image is malformed"},
            {"HTTP 404", notFoundOnTheServer, "the server does not have the file (HTTP status 404)"},
            {"timeout", serverTooSlow, "the server did not answer in time"},
            {"full disk in the wizard", fullDiskInTheWizard, ""}, // ENOSPC, or EFBIG without root
            {"damaged journal", damagedJournal, "is damaged"},
        };
        for (const auto &cause : causes)
            for (const LanguageNumber language : {LanguageNumber::German, LanguageNumber::French})
                QTest::addRow("%s, %s", cause.name, language == LanguageNumber::German ? "German" : "French")
                    << language << cause.provoke << QString::fromLatin1(cause.english);
    }
    void causeSpeaksTheLanguage()
    {
        QFETCH(LanguageNumber, language);
        QFETCH(Provoke, provoke);
        QFETCH(QString, english);
        QTemporaryDir folder;
        const ProgramTranslators translators(language);
        const Provoked provoked = provoke(language, folder.path());
        const QString logged = provoked.cause.english();
        QVERIFY2(!provoked.cause.isEmpty(), "nothing failed");
        QVERIFY2(logged.contains(english), qPrintable(logged));
        if (english.isEmpty())
            QVERIFY2(logged == u"No space left on device" || logged == u"File too large", qPrintable(logged));
        // The log keeps the English; the user reads the language's row.
        QVERIFY2(!provoked.shown.contains(logged), qPrintable(provoked.shown));
        const QString shownWords = withoutNames(provoked.shown);
        for (const QString &word : englishWords(logged))
            QVERIFY2(!shownWords.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))),
                     qPrintable(word + QLatin1String(" in: ") + provoked.shown));
        // Whatever the cause, the sentence ends with its punctuation.
        QVERIFY2(provoked.shown.endsWith(u'.'), qPrintable(provoked.shown));
    }
};

QTEST_MAIN(CausesTest)
#include "tst_causes.moc"
