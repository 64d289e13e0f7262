// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "FullDisk.h"
#include "KeyDocument.h"
#include "Message.h"
#include "ProgramTranslators.h"
#include "ReleaseFiles.h"
#include "SystemCause.h"
#include "TestHttpServer.h"
#include "TrustRecord.h"
#include "UpdateDownload.h"
#include "UpdateFixture.h"
#include "UpdateSignature.h"
#include "UtcZone.h"
#include "WebUpdate.h"
#include "WebUpdateWizard.h"
#include "WebUpdateWizardLanguage.h"
#include "WizardLanguages.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMetaProperty>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWizard>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

// Runs the web update end to end against a local HTTP server: a test publishes a signed release
// into a folder, lets a WebUpdate object check it, often drives the wizard over it, then compares
// the answer, the messages and the bytes left in the installation folder. init() builds the
// release, the servers, the installation and the state folder anew before each test row, so rows
// share just the language objects. Scenario tables carry a Setup function that changes an already
// published release, which prepare() runs at the right moment. Within one test, what update has
// remembered in the state folder carries over from check to check, so the order of the checks
// matters.
const QString Running = QStringLiteral("1.0.0.58");
// The old and the new program are both 20 bytes long, so their sizes never tell them apart: a
// comparison that succeeds has looked at the bytes.
const QByteArray OldProgram = "old program 1.0.0.58";
const QByteArray NewProgram = "new program 1.0.0.59";

// What makes a scenario differ from an ordinary newer release, done once
// that release is published.
using Setup = std::function<void()>;

// The user's files and the installation's own, as a running installation
// holds them; no update may replace any of them.
const QMap<QString, QByteArray> UserFiles = {
    {QStringLiteral("collatz.ini"), "protected settings"},
    {QStringLiteral("collatz.dll"), "protected database"},
    {QStringLiteral("collatz.txt"), "the calculation log"},
    {QStringLiteral("quillora.conf"), "[Installation]\nUpdateHost=trusted\n"},
    {QStringLiteral("d/collatz.db"), "working database"},
};

// The release folder's TestWU.INF as a request path. The same /wuTestWU/ prefix goes before the
// other documents' names wherever a test disturbs or looks for their requests.
const QString ControlPath = QStringLiteral("/wuTestWU/TestWU.INF");

// Reads a text through Qt's property system, so that a table row can name it as a plain string. A
// name that is no property gives an invalid QVariant and so an empty string, which then shows up
// as a failed comparison and not as a compile error.
QString messageOf(const WebUpdateWizardLanguage &texts, const char *which)
{
    return texts.property(which).toString();
}

} // namespace

// Qt Test stores the values of data columns by metatype, so both types are declared to it here.
// The macro has to stand at global scope, outside the unnamed namespace that Setup lives in.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(SignedKind)

// Stands in for the desktop's handler of file URLs, so that "open in the
// text editor" can be seen without an editor.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // The URLs in the order they arrived; a test reads the first one while the wizard is still
    // open.
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the string "open" at run time, so renaming it or
    // changing its parameter breaks the handler without a compile error.
    void open(const QUrl &url) { urls << url; }
};

// Qt Test runs the private slots below as tests; the methods before that section are helpers it
// does not run. A slot ending in _data fills the table for the slot of the same name, which then
// runs once per row, with init() before each run.
class WebUpdateTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Release> release;
    // Serves the folder of release, so a file a test rewrites there is what the next request is
    // meant to get.
    std::unique_ptr<TestHttpServer> server;
    // It serves the same folder as server, so a followed redirect would reach a genuine control
    // file and look like success. That its list of paths stays empty is the proof that none was
    // followed.
    std::unique_ptr<TestHttpServer> elsewhere; // another host, for redirects
    std::unique_ptr<QTemporaryDir> install;
    std::unique_ptr<QTemporaryDir> state; // where the accepted serial is kept
    // Declared after the folders and servers it works with, so that it is destroyed before them
    // when the test object goes.
    std::unique_ptr<WebUpdate> update;
    // Tests pick a language by index: 0 Portuguese, 1 German, 2 English, 3 Spanish, 4 French, 5
    // Italian. sixLanguagesOfTwentyEightTexts() checks that order; a change to it would make the
    // indexes here mean other languages.
    QList<WebUpdateWizardLanguage *> languages;
    // Handed to CreateWizardLanguages() as the owner, so the pointers in languages are not deleted
    // by the tests.
    QObject languageOwner;

    const WebUpdateWizardLanguage &english() const { return *languages[2]; }

    // A release of version "version" with one program file and texts in
    // English and Spanish.
    void publishNormal(const QString &version, const QString &key = QStringLiteral("release"))
    {
        // The files are written before publish(), so the signatures are made over these bytes. A
        // scenario that writes one of them again afterwards gets a file that no longer matches
        // what the control file announces.
        release->write(QStringLiteral("quillora"), NewProgram);
        release->write(QStringLiteral("whatsnewEN.txt"), "What changed.\n");
        release->write(QStringLiteral("eulaEN.txt"), "The licence.\n");
        release->write(QStringLiteral("whatsnewSP.txt"), "Qué hay de nuevo.\n");
        release->write(QStringLiteral("eulaSP.txt"), "La licencia.\n");
        // In a helper, a failed QVERIFY2 returns from the helper and not from the test: the
        // failure is recorded with the tool's error, but the calling test goes on with its next
        // line.
        QVERIFY2(release->publish(version, {}, key), qPrintable(release->lastError()));
    }

    // Builds one announced file as the control file spells it. For number 1, "quillora" and
    // NewProgram it gives [file1], name=quillora, size=20 and the signature in hex. The signature
    // covers the kind and the name as well as the bytes, so a section cannot be reused for a file
    // of another name.
    QByteArray fileSection(int number, const QString &name, const QByteArray &bytes)
    {
        return QStringLiteral("[file%1]\nname=%2\nsize=%3\nsignature=%4\n")
            .arg(number)
            .arg(name)
            .arg(bytes.size())
            .arg(QString::fromLatin1(release->sign(SignedKind::File, name, bytes).toHex()))
            .toUtf8();
    }

    // A correctly signed release of the program that also names "name",
    // which the server serves with hostile content.
    QByteArray controlFileNaming(const QString &name)
    {
        // Writes the content into the release folder under the bare file name: for "../escaped"
        // the file served is "escaped", while the section keeps the full name. A refusal can
        // therefore not come from the file being missing there.
        const QByteArray hostile = "hostile " + name.toUtf8();
        release->write(QFileInfo(name).fileName(), hostile);
        // Version 2.0 is newer than the running one and the first section announces the genuine
        // program, so the name in the second section is the one thing left to object to.
        return Release::updateSection(QStringLiteral("2.0")) + fileSection(1, QStringLiteral("quillora"), NewProgram)
            + fileSection(2, name, hostile);
    }

    // The path given to setRecords() as the last of the three earlier records. A test writes it to
    // start from an already accepted serial; a successful check moves the serial into update-trust
    // and removes this file.
    QString serialFile() const { return state->filePath(QStringLiteral("update-serial")); }
    // A file that cannot be opened reads as empty bytes, the same as an empty file; tests that
    // need to tell the two apart ask QFile::exists() as well.
    QByteArray readState(const char *name) const
    {
        QFile file(state->filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // What the installation remembers of the trust chain.
    TrustRecord rememberedTrust() const
    {
        // A record that is missing or does not parse comes back as a default TrustRecord, so
        // comparing its fields fails visibly. Callers that dereference root or keys need a check
        // to have stored them before.
        const Result<TrustRecord> record = TrustRecord::parse(readState("update-trust"));
        return record ? *record : TrustRecord();
    }

    // An ordinary newer release, then what the scenario changes.
    void prepare(const Setup &setup = {})
    {
        // Publishing comes first because the setups edit, remove or replace what was published.
        // The test for an empty setup is needed: calling an empty std::function throws, and the
        // row "newer" passes one.
        publishNormal(QStringLiteral("1.0.0.59"));
        if (setup)
            setup();
    }

    void breakPayloadSignature()
    {
        release->write(QStringLiteral("quillora"), QByteArray(NewProgram).replace("new", "bad"));
    }

    QString releaseFile(const char *name) const { return QDir(release->folder()).filePath(QLatin1String(name)); }

    // What one run of update_probe showed from outside, so that two runs can be compared with each
    // other.
    struct ProbeRun
    {
        // The probe's standard output, trimmed: the name of the outcome, such as NewVersion or
        // Unreachable.
        QString outcome;
        // Counted from just before the process is started until it has finished, so launching it
        // is included and a limit on it has to leave room for that.
        qint64 elapsedMs = 0;
        qint64 peakKb = 0; // the highest resident size seen
    };

    // Runs one check in update_probe while this process serves it, and
    // watches its resident memory in /proc.
    ProbeRun runProbe(int timeoutMs)
    {
        ProbeRun run;
        // Both the end of the process and the memory samples arrive as signals, so the wait
        // further down has to run the event loop and must not block. This process is also the one
        // that serves the probe's requests.
        QProcess probe;
        QElapsedTimer clock;
        bool ended = false;
        connect(&probe, &QProcess::finished, this, [&] {
            run.elapsedMs = clock.elapsed();
            ended = true;
        });
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            // Before the process is up, or once it has gone, there is nothing to open here and the
            // sample is skipped.
            QFile status(QStringLiteral("/proc/%1/status").arg(probe.processId()));
            if (!status.open(QIODevice::ReadOnly))
                return;
            // VmHWM is the kernel's own high-water mark, so a sample also covers peaks that fell
            // between two timer ticks; just growth after the last sample can be missed. A line
            // such as "VmHWM:  12345 kB" loses its first six characters and is trimmed to "12345
            // kB", of which the first word is the number.
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    run.peakKb = std::max(run.peakKb, line.mid(6).trimmed().split(' ').first().toLongLong());
        });
        clock.start();
        // The probe has no access to this process's objects, so it gets what it needs as text: the
        // host, the root's public key in hex and the timeout in milliseconds.
        probe.start(QStringLiteral(QUILLORA_UPDATE_PROBE),
                    {server->host(), QString::fromLatin1(release->rootKey().toHex()), QString::number(timeoutMs)});
        watch.start(10);
        // On a timeout the QTRY macro executes a plain return, which does not compile in a
        // function that returns a ProbeRun; the lambda takes that return instead. A probe that
        // cannot be started emits no finished signal, so that case ends here after 60 seconds as a
        // failure.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(ended, 60000); }();
        run.outcome = QString::fromLatin1(probe.readAllStandardOutput().trimmed());
        return run;
    }

    // Runs the wizard; a WizardDriver made before answers it.
    WebUpdateWizard::Result runWizard(WebUpdateWizardLanguage &language)
    {
        // The wizard is gone when this returns, so afterwards tests read the pages, messages and
        // buttons from the driver. A test that must ask the wizard itself something, such as its
        // restart program, builds its own.
        WebUpdateWizard wizard;
        wizard.setUpdate(update.get());
        wizard.setLanguage(&language);
        return wizard.Execute();
    }

    // Creates or truncates a file in the installation folder and makes it executable for its
    // owner, data files included. That is what lets the old program stand for a real one and
    // new-version.sh be started.
    void writeInstalled(const QString &name, const QByteArray &bytes)
    {
        QFile file(install->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // Cut to whole seconds in UTC, the form the documents use for their times (as in
    // 2026-01-01T00:00:00Z), so no fraction is lost when a document is written and read back.
    static QDateTime now() { return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC); }

    // Keeps the order of the names. The names "root" and "release" can be used from the start;
    // other keys have to be made with makeKey() first.
    QList<QByteArray> publicKeys(const QStringList &names) const
    {
        QList<QByteArray> keys;
        for (const QString &name : names)
            keys << release->publicKeyOf(name);
        return keys;
    }

    // A root document or key list of the named keys, signed thirty days
    // before it expires (in thirty days unless told) and never in the future.
    KeyDocument keyDocument(KeyDocument::Kind kind, quint64 number, const QStringList &keys, int threshold = 1,
                            const QDateTime &expires = {}) const
    {
        // By default the document ends thirty days from now, which puts its signing time at this
        // very moment; the minimum moves that back by 60 seconds. With an expiry of yesterday, the
        // signing time is 31 days ago, so the document is expired but otherwise in order.
        const QDateTime until = expires.isValid() ? expires : now().addDays(30);
        return {kind,  QStringLiteral("Quillora"), number,   std::min(until.addDays(-30), now().addSecs(-60)),
                until, publicKeys(keys),           threshold};
    }

    // A control file of version 1.0.0.59 with that serial, signed by the
    // named release key.
    void writeControlSignedBy(const QString &key, quint64 serial)
    {
        // Bypasses publish(), which refuses a key that the key list does not name, so a test can
        // serve what a revoked or unknown key signed. The program section stays the ordinary one;
        // just the signature of the control file depends on the key.
        const QByteArray text = Release::updateSection(QStringLiteral("1.0.0.59"), serial)
            + fileSection(1, QStringLiteral("quillora"), NewProgram);
        release->write(QStringLiteral("TestWU.INF"), text);
        // A signature line pairs the public key with its signature. The signature is made for the
        // kind Control and the name TestWU.INF, so it counts for no other document.
        release->write(
            QStringLiteral("TestWU.INF.sig"),
            UpdateSignature::WriteLines({{release->publicKeyOf(key),
                                          UpdateSignature::Sign(SignedKind::Control, QStringLiteral("TestWU.INF"), text,
                                                                release->secretKeyOf(key))}}));
    }

    // Runs "quillora-sign keys" signed by the root key.
    void signKeyList(const QStringList &options)
    {
        // Changes the key list in the release folder through the real tool, so its number and
        // signature are what a maintainer would get. The options, such as --add with a public key
        // file, go before the folder.
        QVERIFY2(release->runTool(QStringList{QStringLiteral("keys"), QStringLiteral("--sign"),
                                              release->secretKeyFile(QStringLiteral("root"))}
                                  + options + QStringList{release->folder()}),
                 qPrintable(release->lastError()));
    }

    // Logs the outcome and the cause straight after the check, before another check can replace
    // them, so that a failing line in a test can be explained from the log.
    bool checkFinds()
    {
        const bool found = update->NewVersionAvailable();
        qInfo().noquote() << update->lastOutcome() << update->lastCause();
        return found;
    }

private slots:
    // Runs once for the whole program. The language objects are shared by the tests that follow,
    // so a test must not change their texts.
    void initTestCase() { languages = CreateWizardLanguages(&languageOwner); }

    void init()
    {
        // The release comes first because both servers are given its folder. Assigning the new
        // objects drops those of the row before, and with them its remembered serials and keys.
        release = std::make_unique<Release>();
        server = std::make_unique<TestHttpServer>(release->folder());
        elsewhere = std::make_unique<TestHttpServer>(release->folder());
        install = std::make_unique<QTemporaryDir>();
        state = std::make_unique<QTemporaryDir>();
        // The folder has to exist before the loop below, or d/collatz.db could not be opened for
        // writing.
        QVERIFY(QDir(install->path()).mkdir(QStringLiteral("d")));
        for (auto file = UserFiles.begin(); file != UserFiles.end(); ++file)
            writeInstalled(file.key(), file.value());
        writeInstalled(QStringLiteral("quillora"), OldProgram);
        // A second copy of the old program, to which the symbolic-link scenario points quillora.
        // It shows whether an update writes through the link.
        writeInstalled(QStringLiteral("real-program"), OldProgram);
        update = std::make_unique<WebUpdate>();
        update->setHost(server->host());
        // Short, so that rows with a server that never finishes end quickly. Tests in which the
        // user cancels raise it to a minute, so that the timeout cannot end the wait before the
        // button does.
        update->setTimeoutMilliseconds(1000);
        // Without a root the check stops before any request. Tests that bring their own root call
        // setRoot() again after this.
        update->setRoot(release->root());
        update->setCurrentVersion(Running);
        update->setInstallFolder(install->path());
        update->setLanguageID(QStringLiteral("EN"));
        update->setProduct(QStringLiteral("Quillora"));
        update->setChannel(QStringLiteral("stable"));
        update->setReleaseFiles(ReleaseFileNames());
        // The one trust record comes first, then the three records of an earlier version: root,
        // key list and serial. None of the files exists yet, so a first check starts from the root
        // set above.
        update->setRecords({state->filePath(QStringLiteral("update-trust")),
                            state->filePath(QStringLiteral("update-root")),
                            state->filePath(QStringLiteral("update-keys")), serialFile()});
    }

    void answerWizardAndFolder_data()
    {
        // The table is filled before init() has built the objects for its rows. The fixture's
        // members may therefore be touched inside the setups, which run later, but not while the
        // rows are being added.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("checkMessage"); // a property of the wizard language
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("refused");    // signed, but not for this installation
        QTest::addColumn<bool>("asksServer"); // false: the check stops before any request
        // Rows in which the check gets no usable, correctly signed answer: the wizard says it
        // cannot connect, and the outcome is something other than Refused.
        const auto failing = [](const char *name, const Setup &setup) {
            QTest::newRow(name) << setup << false << QStringLiteral("CannotConnect") << false << false << true;
        };
        // Shows the user the same message as a failing row; the difference is visible in
        // lastOutcome() alone, which must be Refused here.
        const auto refused = [](const char *name, const Setup &setup) {
            QTest::newRow(name) << setup << false << QStringLiteral("CannotConnect") << false << true << true;
        };
        // Rows in which the check succeeds, since it reads the control file and not the program,
        // and the damage comes to light on the download page. Nothing may be installed then.
        const auto found = [](const char *name, const Setup &setup) {
            QTest::newRow(name) << setup << true << QStringLiteral("NewVersionFound") << false << false << true;
        };
        // The three factories below return a lambda that runs long after they have returned, so
        // they capture their arguments by value.
        const auto serverDoes = [this](TestHttpServer::Behaviour behaviour) {
            return [this, behaviour] { server->setBehaviour(ControlPath, behaviour); };
        };
        const auto releaseNames = [this](const QString &name) {
            return [this, name] { release->writeSignedControlFile(controlFileNaming(name)); };
        };
        // Publishes a second time over the ordinary release, with another version or other
        // options; the later control file is the one served.
        const auto publish = [this](const QString &version, const QStringList &options = {}) {
            return [this, version, options] { QVERIFY(release->publish(version, options)); };
        };

        // The first two rows end before any request is sent, which the last column says and the
        // test checks against the server's list of paths.
        QTest::newRow("no host") << Setup([this] { update->setHost({}); }) << false << QStringLiteral("NoHost") << false
                                 << false << false;
        QTest::newRow("no trusted key") << Setup([this] { update->setRoot({}); }) << false
                                        << QStringLiteral("NoTrustedKey") << false << false << false;
        // listen() without a port lets the system pick a free one. Once the local server is gone
        // nothing listens there, so the connection is refused at once and does not run into the
        // timeout.
        failing("unreachable port", [this] {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            update->setHost(QStringLiteral("127.0.0.1:%1").arg(closed.serverPort()));
        }); // the port is closed again here
        failing("server never answers", serverDoes(TestHttpServer::Behaviour::Silent));
        failing("slow trickle", serverDoes(TestHttpServer::Behaviour::Trickle));
        failing("endless body", serverDoes(TestHttpServer::Behaviour::EndlessBody));
        failing("huge header", serverDoes(TestHttpServer::Behaviour::HugeHeader));
        failing("404", [this] { QVERIFY(QFile::remove(releaseFile("TestWU.INF"))); });
        failing("garbage answer", serverDoes(TestHttpServer::Behaviour::Garbage));
        // These bytes carry a valid signature, so it is the parser and not the signature check
        // that has to turn them away.
        failing("garbage control file",
                [this] { release->writeSignedControlFile(QByteArray::fromHex("00ff01fe") + "[update\nversion=="); });
        failing("unsigned control file", [this] { QVERIFY(QFile::remove(releaseFile("TestWU.INF.sig"))); });
        // The line is appended after signing, so the signature file still belongs to the shorter
        // text.
        failing("bad control-file signature", [this] {
            QFile control(releaseFile("TestWU.INF"));
            QVERIFY(control.open(QIODevice::Append));
            control.write("\n; one more line\n");
        });
        // A second Release provides a root whose key signed nothing that this server offers.
        failing("signed by another root", [this] { update->setRoot(Release().root()); });
        // The tool will not publish with a key the list does not name, which the QVERIFY pins
        // down. The signature is therefore made by hand over the control file as it lies in the
        // folder: valid in itself, but by a key without standing.
        failing("control file signed by an unlisted key", [this] {
            release->makeKey(QStringLiteral("unlisted"));
            QVERIFY(!release->publish(QStringLiteral("1.0.0.59"), {}, QStringLiteral("unlisted")));
            release->write(QStringLiteral("TestWU.INF.sig"),
                           UpdateSignature::WriteLines(
                               {{release->publicKeyOf(QStringLiteral("unlisted")),
                                 UpdateSignature::Sign(SignedKind::Control, QStringLiteral("TestWU.INF"),
                                                       release->read(QStringLiteral("TestWU.INF")),
                                                       release->secretKeyOf(QStringLiteral("unlisted")))}}));
        });
        // A name with a path in it makes the whole control file unusable, so this row and the next
        // count as failing. The plain but protected names further down are well formed and count
        // as refused.
        failing("file name with ../", releaseNames(QStringLiteral("../escaped")));
        failing("absolute file name", [this] {
            release->writeSignedControlFile(controlFileNaming(install->filePath(QStringLiteral("escaped"))));
        });
        // The target has the same path on another port, where the same files lie, so following the
        // redirect would find a good release.
        failing("redirect to another host", [this] {
            server->setBehaviour(ControlPath, TestHttpServer::Behaviour::Redirect);
            server->setRedirectTarget(QStringLiteral("http://localhost:%1%2").arg(elsewhere->port()).arg(ControlPath));
        });
        // From here on the control files are well signed and well formed, but name a file that
        // belongs to the user, to the installation or to the update's own records.
        refused("release names collatz.ini", releaseNames(QStringLiteral("collatz.ini")));
        refused("release names collatz.dll", releaseNames(QStringLiteral("collatz.dll")));
        refused("release names collatz.txt", releaseNames(QStringLiteral("collatz.txt")));
        refused("release names d", releaseNames(QStringLiteral("d")));
        refused("release names quillora.conf", releaseNames(QStringLiteral("quillora.conf")));
        refused("release names the serial file", releaseNames(QStringLiteral("update-serial")));
        // The accepted serial is put into the earlier version's record, which is read as long as
        // there is no trust record. The served serial 100 is below the 200 accepted, so the
        // release is turned down although its signature is good.
        refused("replayed older control file", [this] {
            QVERIFY(release->publish(QStringLiteral("1.0.0.59"), {QStringLiteral("--serial"), QStringLiteral("100")}));
            QFile accepted(serialFile());
            QVERIFY(accepted.open(QIODevice::WriteOnly));
            accepted.write("200\n");
        });
        refused("expired control file",
                publish(QStringLiteral("1.0.0.59"), {QStringLiteral("--valid-days"), QStringLiteral("0")}));
        // The version is newer and the program section is genuine, so the product name is what has
        // to be noticed.
        refused("another product's control file", [this] {
            release->writeSignedControlFile(
                Release::updateSection(QStringLiteral("1.0.0.59"), 1, {}, QStringLiteral("Othello"))
                + fileSection(1, QStringLiteral("quillora"), NewProgram));
        });
        refused("another channel's control file",
                publish(QStringLiteral("1.0.0.59"), {QStringLiteral("--channel"), QStringLiteral("beta")}));
        QTest::newRow("older") << Setup(publish(QStringLiteral("1.0.0.57"))) << false
                               << QStringLiteral("NoNewVersionAvail") << false << false << true;
        QTest::newRow("equal") << Setup(publish(Running)) << false << QStringLiteral("NoNewVersionAvail") << false
                               << false << true;
        QTest::newRow("newer") << Setup() << true << QStringLiteral("NewVersionFound") << true << false << true;
        found("payload with bad signature", [this] { breakPayloadSignature(); });
        found("payload of wrong size", [this] { release->write(QStringLiteral("quillora"), NewProgram + "!"); });
        found("payload missing", [this] { QVERIFY(QFile::remove(releaseFile("quillora"))); });
        // The program itself is good and the second file differs in its last letter, at the same
        // size. The row shows that a good first file is not installed on its own.
        found("second payload bad", [this] {
            release->write(QStringLiteral("quillora-cipher"), "new cipher tool");
            QVERIFY(release->publish(QStringLiteral("1.0.0.59")));
            release->write(QStringLiteral("quillora-cipher"), "new cipher tooL");
        });
        // The check and the download are in order here; it is the installation that is refused, so
        // the wizard shows another heading than in the rows above.
        found("target is a symbolic link", [this] {
            QVERIFY(QFile::remove(install->filePath(QStringLiteral("quillora"))));
            QVERIFY(QFile::link(install->filePath(QStringLiteral("real-program")),
                                install->filePath(QStringLiteral("quillora"))));
        });
    }
    void answerWizardAndFolder()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, answer);
        QFETCH(QString, checkMessage);
        QFETCH(bool, installed);
        QFETCH(bool, refused);
        QFETCH(bool, asksServer);
        // The setup runs before the snapshot because it may change the installation folder itself,
        // as the symbolic-link row does. Taken earlier, the snapshot would blame that change on
        // the update.
        prepare(setup);
        const auto before = Snapshot(install->path());

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(update->NewVersionAvailable(), answer);
        QCOMPARE(update->lastOutcome() == WebUpdate::Outcome::Refused, refused);
        // The timeout of 1 s holds, whatever the server does (generous
        // margin for a loaded machine).
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // For the rows without a host or a root, giving the right answer is not enough: no request
        // may have gone out.
        if (!asksServer)
            QVERIFY(server->paths.isEmpty());
        for (const QString &agent : std::as_const(server->userAgents))
            QCOMPARE(agent, QStringLiteral("TWebUpdate"));
        QVERIFY(elsewhere->paths.isEmpty());

        // The driver has to exist before the wizard runs, since Execute() does not return until
        // the wizard is closed. The wizard makes its own check, so the scenario's fault is met a
        // second time here.
        WizardDriver driver;
        const auto result = runWizard(*languages[2]);
        QCOMPARE(driver.pages.value(0), QStringLiteral("WelcomePage"));
        QCOMPARE(driver.pages.value(1), QStringLiteral("CheckPage"));
        // The missing key is read from the language object directly, and the missing host is a
        // message of the program rather than of the wizard language. The other rows name a
        // property that messageOf() can look up.
        QString expected = checkMessage == u"NoTrustedKey" ? english().NoTrustedKey
            : checkMessage == u"NoHost" ? Message("No update server is set up for this installation (UpdateHost in "
                                                  "quillora.conf), so no update was looked for.")
                                              .text()
                                        : messageOf(english(), qPrintable(checkMessage));
        // This message has a second line, which is why failing and refused rows expect more than
        // the text the table names.
        if (checkMessage == u"CannotConnect")
            expected += u'\n' + english().NoUpdateOnServer;
        QCOMPARE(driver.messages.value(QStringLiteral("CheckPage")), expected);
        // The check found a version but nothing was installed, so the wizard must have ended on
        // the download page with Exit as the last button.
        if (answer && !installed) {
            QCOMPARE(driver.pages.last(), QStringLiteral("DownloadPage"));
            // The designed text (a refused installation: its own heading),
            // then the cause, naming the file.
            const QStringList lines = driver.messages.value(QStringLiteral("DownloadPage")).split(u'\n');
            // The symbolic-link row is told apart by its tag; renaming that row in the table means
            // changing the string here too.
            QCOMPARE(lines.value(0),
                     qstrcmp(QTest::currentDataTag(), "target is a symbolic link") == 0 ? english().InstallFailed
                                                                                        : english().FailedDownload);
            // The second line has to name the file concerned. In the row with a bad second payload
            // the name is quillora-cipher, which contains "quillora" as well.
            QVERIFY2(lines.value(1).contains(QStringLiteral("quillora")), qPrintable(lines.join(u'|')));
            QCOMPARE(driver.pressed.last(), english().ExitButton);
        }
        // Start and then Exit, with nothing between: without a new version the wizard offers no
        // way on to the download.
        if (!answer)
            QCOMPARE(driver.pressed, QStringList({english().StartButton, english().ExitButton}));
        QCOMPARE(result == WebUpdateWizard::Result::Restart, installed);
        QVERIFY(elsewhere->paths.isEmpty());

        // take() removes the two entries a complete update adds, so the comparison that follows
        // proves the rest is as before. That includes quillora itself, which still holds the old
        // program at this point.
        auto after = Snapshot(install->path());
        if (installed) {
            // The new program waits beside the old one for its first start.
            QCOMPARE(after.take(QStringLiteral("update-new.quillora")), NewProgram);
            QVERIFY(QFileInfo(install->filePath(QStringLiteral("update-new.quillora"))).isExecutable());
            QCOMPARE(after.take(QStringLiteral("update-release")),
                     QByteArray("quillora update release 1\npending 1.0.0.59 0\nend\n"));
        }
        QCOMPARE(after, before);
        // The place a name with ../ would lead to, beside the installation folder, which the
        // snapshot does not cover.
        QVERIFY(!QFile::exists(QDir(install->path()).filePath(QStringLiteral("../escaped"))));
    }

    // A hostile server may hold a check no longer than its timeout and may
    // not make it take memory: measured on a process of its own, from
    // outside, against an ordinary check.
    void hostileServerCannotHoldTheCheck_data()
    {
        // One row per way of keeping a client waiting or feeding it without end; the test runs the
        // same two measurements for each.
        QTest::addColumn<TestHttpServer::Behaviour>("behaviour");
        QTest::newRow("endless header line") << TestHttpServer::Behaviour::HugeHeader;
        QTest::newRow("endless header lines") << TestHttpServer::Behaviour::EndlessHeaders;
        QTest::newRow("endless body") << TestHttpServer::Behaviour::EndlessBody;
        QTest::newRow("slow trickle") << TestHttpServer::Behaviour::Trickle;
        QTest::newRow("never answers") << TestHttpServer::Behaviour::Silent;
    }
    void hostileServerCannotHoldTheCheck()
    {
        QFETCH(TestHttpServer::Behaviour, behaviour);
        publishNormal(QStringLiteral("1.0.0.59"));
        constexpr int TimeoutMs = 2000;
        // The undisturbed run comes first, while the server still behaves. It proves that the
        // probe can succeed and gives the memory figure the second run is measured against.
        const ProbeRun normal = runProbe(TimeoutMs);
        QCOMPARE(normal.outcome, QStringLiteral("NewVersion"));
        server->setBehaviour(ControlPath, behaviour);
        const ProbeRun hostile = runProbe(TimeoutMs);
        QCOMPARE(hostile.outcome, QStringLiteral("Unreachable"));
        // Ends within a second of the deadline, and takes no more memory
        // than a few MB above an ordinary check.
        qInfo() << "normal" << normal.elapsedMs << "ms" << normal.peakKb << "kB; hostile" << hostile.elapsedMs << "ms"
                << hostile.peakKb << "kB";
        // With a timeout of 2000 ms the whole run, process start included, must stay below 3000
        // ms.
        QVERIFY2(hostile.elapsedMs < TimeoutMs + 1000, qPrintable(QString::number(hostile.elapsedMs)));
        // The peak may exceed the ordinary run by less than 4 * 1024 kB, that is 4 MB. A relative
        // limit is used because the size of an ordinary process differs between machines.
        QVERIFY2(hostile.peakKb < normal.peakKb + 4 * 1024,
                 qPrintable(QStringLiteral("%1 kB against %2 kB").arg(hostile.peakKb).arg(normal.peakKb)));
    }

    // Every signed kind served in the place of every other: the same bytes,
    // signed by the one key that is both root and release key, parse as a
    // root document, a key list and a control file at once, so only the
    // kind and name in the signature can tell them apart.
    void signedKindsCannotStandInForOneAnother_data()
    {
        // Five kinds against five places give 25 rows. The five in which both are the same must be
        // accepted, which shows that the other 20 fail because of the kind and not because the
        // document is unusable.
        QTest::addColumn<SignedKind>("signedAs");
        QTest::addColumn<SignedKind>("servedAs");
        const std::pair<SignedKind, const char *> kinds[] = {{SignedKind::Root, "root document"},
                                                             {SignedKind::Keys, "key list"},
                                                             {SignedKind::Control, "control file"},
                                                             {SignedKind::File, "program file"},
                                                             {SignedKind::WhatsNew, "what's-new text"}};
        for (const auto &[signedAs, signedName] : kinds)
            for (const auto &[servedAs, servedName] : kinds)
                QTest::addRow("%s as %s", signedName, servedName) << signedAs << servedAs;
    }
    void signedKindsCannotStandInForOneAnother()
    {
        QFETCH(SignedKind, signedAs);
        QFETCH(SignedKind, servedAs);
        const QString root = QStringLiteral("root");
        // The root key is also a release key: a signature by it is trusted
        // in every place, for the kind it names.
        QVERIFY2(release->runTool({QStringLiteral("keys"), QStringLiteral("--sign"), release->secretKeyFile(root),
                                   QStringLiteral("--add"), release->publicKeyFile(root), release->folder()}),
                 qPrintable(release->lastError()));
        // Published with the root key, so the release starts out valid under a key list that names
        // it. Each row then replaces a single place.
        publishNormal(QStringLiteral("1.0.0.59"), root);
        const QByteArray rootKey = release->rootKey();
        const QByteArray rootSecret = release->secretKeyOf(root);
        const auto sign = [&](SignedKind kind, const QString &name, const QByteArray &bytes) {
            return UpdateSignature::Sign(kind, name, bytes, rootSecret);
        };
        const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), UtcZone());
        // Number 2 follows the installation's root 1, so the document is the next one the check
        // asks for, as root-2.txt. It names the same key again, so accepting it changes nothing
        // for the rest of the chain.
        KeyDocument asRoot{
            KeyDocument::Kind::Root, QStringLiteral("Quillora"), 2, now.addSecs(-60), now.addDays(30), {rootKey}, 1};
        KeyDocument asKeys = asRoot;
        asKeys.kind = KeyDocument::Kind::Keys;
        // A number well above the key list already published, so that it cannot be turned down for
        // going back.
        asKeys.number = 99;
        // The root part, the key list part and the control file are joined into one text; a parser
        // has to pick out its own sections and pass over the rest.
        const QByteArray document = asRoot.toBytes() + asKeys.toBytes()
            + Release::updateSection(QStringLiteral("1.0.0.59"), 5)
            + QStringLiteral("[file1]\nname=quillora\nsize=%1\nsignature=%2\n")
                  .arg(NewProgram.size())
                  .arg(QString::fromLatin1(sign(SignedKind::File, QStringLiteral("quillora"), NewProgram).toHex()))
                  .toUtf8();
        // Checks the premise of the test. If the text did not parse as one of the three, a row
        // could be refused for its form and would prove nothing about signatures.
        QVERIFY(KeyDocument::parse(KeyDocument::Kind::Root, document));
        QVERIFY(KeyDocument::parse(KeyDocument::Kind::Keys, document));
        QVERIFY(ControlFile::parse(document));

        // The name under which each kind is served, which is also the name its signature covers.
        const QMap<SignedKind, QString> places = {
            {SignedKind::Root, QStringLiteral("root-2.txt")},         {SignedKind::Keys, QStringLiteral("TestWU.KEYS")},
            {SignedKind::Control, QStringLiteral("TestWU.INF")},      {SignedKind::File, QStringLiteral("quillora")},
            {SignedKind::WhatsNew, QStringLiteral("whatsnewEN.txt")},
        };
        // Signed for the kind and name of the first column and served under the name of the
        // second. In "root document as key list", the signature speaks of root-2.txt while the
        // bytes lie in TestWU.KEYS.
        const QByteArray signature = sign(signedAs, places[signedAs], document);
        const QString place = places[servedAs];
        release->write(place, document);
        // Program files and texts have no signature file beside them; their size and signature
        // stand in the control file. The mismatched signature is therefore announced there, in a
        // control file that is itself genuine.
        if (servedAs == SignedKind::File || servedAs == SignedKind::WhatsNew) {
            // Announced by a genuine control file with its size and that signature.
            const AnnouncedFile program{QStringLiteral("quillora"), NewProgram.size(),
                                        sign(SignedKind::File, QStringLiteral("quillora"), NewProgram)};
            const bool asFile = servedAs == SignedKind::File;
            const AnnouncedFile served{place, document.size(), signature, servedAs};
            QByteArray text = Release::updateSection(QStringLiteral("1.0.0.59"), 6);
            // In a row that serves the document as the program, this section announces it with the
            // signature under test; in a row for the what's-new text it announces the ordinary
            // program, so the check still succeeds.
            text += QStringLiteral("[file1]\nname=quillora\nsize=%1\nsignature=%2\n")
                        .arg(asFile ? served.size : program.size)
                        .arg(QString::fromLatin1((asFile ? served : program).signature.toHex()))
                        .toUtf8();
            if (!asFile)
                text += QStringLiteral("[whatsnewEN]\nfile=%1\nsize=%2\nsignature=%3\n")
                            .arg(place)
                            .arg(served.size)
                            .arg(QString::fromLatin1(signature.toHex()))
                            .toUtf8();
            if (asFile)
                release->write(QStringLiteral("whatsnewEN.txt"), "What changed.\n"); // unannounced now
            release->write(QStringLiteral("TestWU.INF"), text);
            release->write(QStringLiteral("TestWU.INF.sig"),
                           UpdateSignature::WriteLines(
                               {{rootKey, sign(SignedKind::Control, QStringLiteral("TestWU.INF"), text)}}));
        } else {
            release->write(place + QStringLiteral(".sig"), UpdateSignature::WriteLines({{rootKey, signature}}));
        }

        const bool genuine = signedAs == servedAs;
        const bool answered = update->NewVersionAvailable();
        // These three are read during the check, so its answer already tells whether the signature
        // was believed. A signature of the wrong kind counts as none, hence Unreachable and not
        // Refused.
        if (servedAs == SignedKind::Root || servedAs == SignedKind::Keys || servedAs == SignedKind::Control) {
            QVERIFY2(answered == genuine, qPrintable(update->lastCause()));
            if (!genuine)
                QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Unreachable);
            return;
        }
        // For a program file or a text the check succeeds in either case, because the control file
        // is genuine. The wrong kind shows when the file itself is fetched.
        QVERIFY2(answered, qPrintable(update->lastCause()));
        if (servedAs == SignedKind::WhatsNew) {
            QCOMPARE(update->fetchWhatsNew().has_value(), genuine);
            return;
        }
        UpdateDownload download(*update);
        QSignalSpy finished(&download, &UpdateDownload::finished);
        download.start();
        // The download reports through a signal, so the wait runs the event loop. The first
        // argument of finished says whether the files were accepted.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(finished.first().first().toBool(), genuine);
    }

    // A maintainer's years: release keys rotate and are revoked through key
    // lists the root signs, then the root itself rotates, and the
    // installation follows without a change to its settings.
    void keysAndRootRotate()
    {
        const QString root = QStringLiteral("root");
        // Options go before the folder and public key files after it: with such files the list is
        // stated in full, without them the options change the list already in the folder.
        const auto keys = [this](const QStringList &options, const QStringList &listed = {}) {
            QVERIFY2(release->runTool(QStringList{QStringLiteral("keys")} + options + QStringList{release->folder()}
                                      + listed),
                     qPrintable(release->lastError()));
        };
        const auto sign = [this](const QString &key) {
            return QStringList{QStringLiteral("--sign"), release->secretKeyFile(key)};
        };
        // Compares with the expected answer and prints the cause when they differ; the check's
        // memory carries over from one call to the next throughout this test.
        const auto check = [this](bool found) {
            QVERIFY2(update->NewVersionAvailable() == found, qPrintable(update->lastCause()));
        };

        // Release key 1.
        publishNormal(QStringLiteral("1.0.0.59"));
        check(true);
        QCOMPARE(update->releaseKey(), release->releaseKey());

        // Rotated to key 2, then key 1 revoked.
        release->makeKey(QStringLiteral("release2"));
        keys(sign(root) + QStringList{QStringLiteral("--add"), release->publicKeyFile(QStringLiteral("release2"))});
        // The list naming both keys is kept with its genuine signature, so that it can be served
        // again once a newer list has revoked key 1.
        const QByteArray bothKeys = release->read(QStringLiteral("TestWU.KEYS"));
        const QByteArray bothKeysSigned = release->read(QStringLiteral("TestWU.KEYS.sig"));
        QVERIFY(release->publish(QStringLiteral("1.0.0.59"), {}, QStringLiteral("release2")));
        check(true);
        QCOMPARE(update->releaseKey(), release->publicKeyOf(QStringLiteral("release2")));
        keys(sign(root) + QStringList{QStringLiteral("--revoke"), release->publicKeyFile(QStringLiteral("release"))});
        QVERIFY(!release->publish(QStringLiteral("1.0.0.59"))); // the tool knows key 1 is gone
        // Signed by key 1 outside the tool, which has just refused to do so. The installation has
        // to reach the same verdict from the key list alone.
        release->writeSignedControlFile(Release::updateSection(QStringLiteral("1.0.0.59"), 2)
                                        + fileSection(1, QStringLiteral("quillora"), NewProgram));
        check(false);
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Unreachable);
        QVERIFY2(update->lastCause().contains(QStringLiteral("not signed by a release key of the key list")),
                 qPrintable(update->lastCause()));

        // The older key list, which still names key 1, is not taken back.
        release->write(QStringLiteral("TestWU.KEYS"), bothKeys);
        release->write(QStringLiteral("TestWU.KEYS.sig"), bothKeysSigned);
        check(false);
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Refused);
        QVERIFY2(update->lastCause().contains(QStringLiteral("is below")), qPrintable(update->lastCause()));
        // The folder holds the older list again at this point, so a list with key 2 alone is made
        // before the test goes on.
        keys(sign(root), {release->publicKeyFile(QStringLiteral("release2"))});

        // The root rotates: root 2 has two keys, both needed, and is signed by
        // root 1 and by them.
        release->makeKey(QStringLiteral("root2a"));
        release->makeKey(QStringLiteral("root2b"));
        // Three signatures are needed: the current root has to vouch for its successor, and the
        // successor has to reach its own threshold of 2 to show that its keys are really in hand.
        QVERIFY2(release->runTool({QStringLiteral("root"), QStringLiteral("--threshold"), QStringLiteral("2"),
                                   QStringLiteral("--sign"), release->secretKeyFile(root), QStringLiteral("--sign"),
                                   release->secretKeyFile(QStringLiteral("root2a")), QStringLiteral("--sign"),
                                   release->secretKeyFile(QStringLiteral("root2b")), release->folder(),
                                   release->publicKeyFile(QStringLiteral("root2a")),
                                   release->publicKeyFile(QStringLiteral("root2b"))}),
                 qPrintable(release->lastError()));
        // Once root 2 is in force, the old root key alone can no longer sign a key list, and the
        // tool says so before an installation would.
        QVERIFY(!release->runTool(QStringList{QStringLiteral("keys")} + sign(root) + QStringList{release->folder()}));
        keys(sign(QStringLiteral("root2a")) + sign(QStringLiteral("root2b")));
        QVERIFY(release->publish(QStringLiteral("1.0.0.59"), {}, QStringLiteral("release2")));
        check(true);
        const auto remembered = KeyDocument::parse(KeyDocument::Kind::Root, rememberedTrust().root->bytes);
        QVERIFY(remembered);
        QCOMPARE(remembered->number, 2u);

        // A key list that only the old root signs is no longer believed.
        KeyDocument list = *KeyDocument::parse(KeyDocument::Kind::Keys, release->read(QStringLiteral("TestWU.KEYS")));
        // The number is raised so that the list would be welcome if it were signed properly; the
        // signature is then the one fault left.
        list.number += 1;
        release->writeSigned(list, {root});
        check(false);
        QVERIFY2(update->lastCause().contains(QStringLiteral("of root 2's keys, 2 are needed")),
                 qPrintable(update->lastCause()));
        // The same list signed by both keys of root 2 is accepted, which shows that the refusal
        // just before was about the signers.
        release->writeSigned(list, {QStringLiteral("root2a"), QStringLiteral("root2b")});
        check(true);

        // Root 3 signed by one of root 2's two keys: not enough. The tool
        // refuses to make it; made by hand, the installation refuses it.
        release->makeKey(QStringLiteral("root3"));
        QVERIFY(!release->runTool({QStringLiteral("root"), QStringLiteral("--sign"),
                                   release->secretKeyFile(QStringLiteral("root2a")), QStringLiteral("--sign"),
                                   release->secretKeyFile(QStringLiteral("root3")), release->folder(),
                                   release->publicKeyFile(QStringLiteral("root3"))}));
        const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), UtcZone());
        KeyDocument root3{KeyDocument::Kind::Root,
                          QStringLiteral("Quillora"),
                          3,
                          now,
                          now.addDays(30),
                          {release->publicKeyOf(QStringLiteral("root3"))},
                          1};
        // Root 2 wants two of its own keys, and here one of them and the new key have signed. A
        // key of root 3 does not count towards root 2's threshold.
        release->writeSigned(root3, {QStringLiteral("root2a"), QStringLiteral("root3")});
        check(false);
        QVERIFY2(
            update->lastCause().contains(QStringLiteral("root-3.txt is signed by 1 of root 2's keys, 2 are needed")),
            qPrintable(update->lastCause()));
        // Root 3 that says it is root 2 again: its number goes back.
        KeyDocument again = root3;
        // writeSigned() puts a root document under the file name of its number, so this one is
        // written by hand: the text says 2 and the file is root-3.txt. It is signed by enough keys
        // of both roots and for the name root-3.txt, so the number inside is what has to be
        // noticed.
        again.number = 2;
        const QByteArray againBytes = again.toBytes();
        release->write(QStringLiteral("root-3.txt"), againBytes);
        QList<UpdateSignature::Line> lines;
        for (const char *key : {"root2a", "root2b", "root3"})
            lines.append({release->publicKeyOf(QLatin1String(key)),
                          UpdateSignature::Sign(SignedKind::Root, QStringLiteral("root-3.txt"), againBytes,
                                                release->secretKeyOf(QLatin1String(key)))});
        release->write(QStringLiteral("root-3.txt.sig"), UpdateSignature::WriteLines(lines));
        check(false);
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Refused);
        QVERIFY2(update->lastCause().contains(QStringLiteral("says it is root document 2")),
                 qPrintable(update->lastCause()));
        // None of the refused documents may have been remembered: the installation still stands at
        // root 2.
        QCOMPARE(KeyDocument::parse(KeyDocument::Kind::Root, rememberedTrust().root->bytes)->number, 2u);
    }

    // A root rotation brings no revoked release key back: the key list
    // remembered still holds under the new root when enough of the new
    // root's keys signed it, so an older list, however signed, is refused.
    void revokedKeyStaysRevokedAcrossRootRotation_data()
    {
        QTest::addColumn<QStringList>("oldRoot");
        QTest::addColumn<int>("oldThreshold");
        QTest::addColumn<QStringList>("newRoot");
        QTest::addColumn<int>("newThreshold");
        QTest::addColumn<QStringList>("listSigners");
        const auto names = [](const char *text) { return QString::fromLatin1(text).split(u','); };
        // The remembered list must reach the new root's threshold with the signatures it already
        // has. In the first row a and b signed it, and b alone meets the new threshold of 1; in
        // the second a, b and c signed it, and b and c meet the threshold of 2.
        QTest::newRow("{a,b}/2 to {b,c}/1") << names("a,b") << 2 << names("b,c") << 1 << names("a,b");
        QTest::newRow("{a,b,c}/2 to {b,c,d}/2") << names("a,b,c") << 2 << names("b,c,d") << 2 << names("a,b,c");
    }
    void revokedKeyStaysRevokedAcrossRootRotation()
    {
        QFETCH(QStringList, oldRoot);
        QFETCH(int, oldThreshold);
        QFETCH(QStringList, newRoot);
        QFETCH(int, newThreshold);
        QFETCH(QStringList, listSigners);
        for (const char *key : {"a", "b", "c", "d", "release2"})
            release->makeKey(QLatin1String(key));
        // Replaces the root set in init() by one with the row's keys and threshold, as root number
        // 1. Lists signed by the release's usual root key would not count in this test.
        update->setRoot({publicKeys(oldRoot), oldThreshold, 1});
        // Key list 1 names release key 1; key list 2 adds key 2 and revokes
        // key 1, which leaked. The installation has seen key list 2.
        release->writeSigned(keyDocument(KeyDocument::Kind::Keys, 1, {QStringLiteral("release")}), listSigners);
        const QByteArray oldList = release->read(QStringLiteral("TestWU.KEYS"));
        const QByteArray oldListSigned = release->read(QStringLiteral("TestWU.KEYS.sig"));
        release->writeSigned(keyDocument(KeyDocument::Kind::Keys, 2, {QStringLiteral("release2")}), listSigners);
        writeControlSignedBy(QStringLiteral("release2"), 10);
        // This check is what makes the installation remember key list 2; without it the older list
        // served later would be taken as new.
        QVERIFY(checkFinds());

        // The maintainers rotate the root; the thief serves it with the old
        // key list and a control file signed by the revoked key.
        QStringList rootSigners = oldRoot;
        for (const QString &key : newRoot)
            if (!rootSigners.contains(key))
                rootSigners << key;
        release->writeSigned(keyDocument(KeyDocument::Kind::Root, 2, newRoot, newThreshold), rootSigners);
        release->write(QStringLiteral("TestWU.KEYS"), oldList);
        release->write(QStringLiteral("TestWU.KEYS.sig"), oldListSigned);
        // Serial 11 is above the 10 accepted before, so the replay guard for control files has no
        // part in the refusal; the cause must be the list number, 1 being below 2.
        writeControlSignedBy(QStringLiteral("release"), 11);
        QVERIFY(!checkFinds());
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Refused);
        QVERIFY2(update->lastCause().contains(QStringLiteral("is below")), qPrintable(update->lastCause()));
        QVERIFY(update->releaseKey() != release->publicKeyOf(QStringLiteral("release")));
    }

    // A serial is forgotten only with the key that signed it: revoking
    // another key lets no older control file be replayed, revoking its own
    // key recovers from a serial pushed up by a thief.
    void serialIsForgottenOnlyWithItsKey_data()
    {
        QTest::addColumn<QString>("revoked");
        QTest::addColumn<QString>("signer"); // of the older control file served then
        QTest::addColumn<bool>("accepted");
        // In the first row serial 500 was signed by "release", which stays listed, so 400 by the
        // same key is refused. In the second row "release" is revoked and the 500 goes with it, so
        // 400 signed by release2 is accepted.
        QTest::newRow("another key revoked") << QStringLiteral("release2") << QStringLiteral("release") << false;
        QTest::newRow("its own key revoked") << QStringLiteral("release") << QStringLiteral("release2") << true;
    }
    void serialIsForgottenOnlyWithItsKey()
    {
        QFETCH(QString, revoked);
        QFETCH(QString, signer);
        QFETCH(bool, accepted);
        publishNormal(QStringLiteral("1.0.0.59"));
        release->makeKey(QStringLiteral("release2"));
        // Both keys are listed before the first check, so that either one can be revoked
        // afterwards and the other can sign.
        signKeyList({QStringLiteral("--add"), release->publicKeyFile(QStringLiteral("release2"))});
        writeControlSignedBy(QStringLiteral("release"), 500);
        QVERIFY(checkFinds());
        signKeyList({QStringLiteral("--revoke"), release->publicKeyFile(revoked)});
        writeControlSignedBy(signer, 400);
        QCOMPARE(checkFinds(), accepted);
        // The message names the remembered serial, which proves that the refusal came from 500
        // still being held and not from the change of keys.
        if (!accepted)
            QVERIFY2(update->lastCause().contains(QStringLiteral("older than 500")), qPrintable(update->lastCause()));
    }

    // The runbook's recovery when the root rotates and the thief's release
    // key is revoked at the same time: the serial the thief pushed up is
    // forgotten in that one check.
    void rotationAndRevocationInOneCheckForgetTheSerial()
    {
        publishNormal(QStringLiteral("1.0.0.59"));
        // A serial so high that an ordinary release would hardly reach it; as long as it is
        // remembered, the 100 served later is refused.
        writeControlSignedBy(QStringLiteral("release"), 999'999'999'999);
        QVERIFY(checkFinds());
        release->makeKey(QStringLiteral("root2"));
        release->makeKey(QStringLiteral("release2"));
        // Signed by the old root key, which vouches for the change, and by the new one. The key
        // list that follows needs root2 alone, since root 2 is in force by the time it is read.
        release->writeSigned(keyDocument(KeyDocument::Kind::Root, 2, {QStringLiteral("root2")}),
                             {QStringLiteral("root"), QStringLiteral("root2")});
        release->writeSigned(keyDocument(KeyDocument::Kind::Keys, 2, {QStringLiteral("release2")}),
                             {QStringLiteral("root2")});
        // The new list leaves out "release", the key that signed the high serial. The check must
        // walk to root 2, take the list, drop the serial and accept 100, in that order and without
        // a second attempt.
        writeControlSignedBy(QStringLiteral("release2"), 100);
        QVERIFY(checkFinds());
        QCOMPARE(update->releaseKey(), release->publicKeyOf(QStringLiteral("release2")));
    }

    // What one check learns is remembered in one write: when it cannot be
    // written, nothing remembered changes (never a serial forgotten without
    // the key list that forgot it), and the log says so.
    void rememberedStateChangesWhole()
    {
        publishNormal(QStringLiteral("1.0.0.59"));
        writeControlSignedBy(QStringLiteral("release"), 500);
        QVERIFY(checkFinds());
        release->makeKey(QStringLiteral("release2"));
        // Adding and revoking in one signing makes one new list, so the next check has the key
        // list and the forgotten serial to store together.
        signKeyList({QStringLiteral("--add"), release->publicKeyFile(QStringLiteral("release2")),
                     QStringLiteral("--revoke"), release->publicKeyFile(QStringLiteral("release"))});
        writeControlSignedBy(QStringLiteral("release2"), 100);
        const auto before = Snapshot(state->path());
        // ignoreMessage() has to be called before the warning can come, and it also fails the test
        // if the warning never does, so it serves as the check that the log says so.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot remember")));
        {
            // A limit of 8 bytes makes writing the record fail partway. The block keeps it to the
            // one check, before the snapshot is taken and the fixture is cleared away.
            FileSizeLimit full(8); // as a full disk
            update->NewVersionAvailable();
        }
        QCOMPARE(Snapshot(state->path()), before);
    }

    // A root remembered is believed only as far as signatures reach: a
    // record edited to name another root widens no trust, it refuses.
    void editedRootRecordWidensNoTrust()
    {
        publishNormal(QStringLiteral("1.0.0.59"));
        release->makeKey(QStringLiteral("thief"));
        QFile record(state->filePath(QStringLiteral("update-root")));
        QVERIFY(record.open(QIODevice::WriteOnly));
        // The record holds the document's bytes without signatures, and the server has no
        // root-2.txt that could lead there from the installation's own root.
        record.write(keyDocument(KeyDocument::Kind::Root, 2, {QStringLiteral("thief")}).toBytes());
        record.close();
        // The key list and the control file fit the edited root and would be accepted if it were
        // believed, so the refusal rests on the root alone.
        release->writeSigned(keyDocument(KeyDocument::Kind::Keys, 5, {QStringLiteral("thief")}),
                             {QStringLiteral("thief")});
        writeControlSignedBy(QStringLiteral("thief"), 10);
        QVERIFY(!checkFinds());
        QVERIFY(update->releaseKey() != release->publicKeyOf(QStringLiteral("thief")));
    }

    // An installation of an earlier version keeps its trust: its three
    // records are read once into the one record (the root only once the
    // walk has reached it again, with its signatures) and then removed.
    void earlierRecordsAreReadOnce()
    {
        publishNormal(QStringLiteral("1.0.0.59"));
        const QString root2 = QStringLiteral("root2");
        release->makeKey(root2);
        // The server offers the way from root 1 to root 2 with the signatures, which the
        // installation's old record lacks.
        release->writeSigned(keyDocument(KeyDocument::Kind::Root, 2, {root2}), {QStringLiteral("root"), root2});
        release->writeSigned(keyDocument(KeyDocument::Kind::Keys, 2, {QStringLiteral("release")}), {root2});
        QVERIFY(release->publish(QStringLiteral("1.0.0.59"), {QStringLiteral("--serial"), QStringLiteral("300")}));
        // The three files hold what an earlier version kept: the two documents without their
        // signatures, and serial 200. The release carries serial 300, so it is above what was
        // accepted.
        const QMap<QString, QByteArray> earlier = {
            {QStringLiteral("update-root"), release->read(QStringLiteral("root-2.txt"))},
            {QStringLiteral("update-keys"), release->read(QStringLiteral("TestWU.KEYS"))},
            {QStringLiteral("update-serial"), "200\n"},
        };
        for (auto record = earlier.begin(); record != earlier.end(); ++record) {
            QFile file(state->filePath(record.key()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(record.value());
        }
        QVERIFY(checkFinds());
        // A record left behind could be read again later and bring back an outdated state, so
        // their removal is part of the move.
        for (const QString &record : earlier.keys())
            QVERIFY2(!QFile::exists(state->filePath(record)), qPrintable(record));
        const TrustRecord record = rememberedTrust();
        QVERIFY(record.root && record.keys);
        QCOMPARE(KeyDocument::parse(KeyDocument::Kind::Root, record.root->bytes)->number, 2u);
        // The signatures in the new record are the ones served beside the documents, since the
        // earlier records had none to give. They are what lets the record be verified on its own
        // later.
        QCOMPARE(record.root->signatures, release->read(QStringLiteral("root-2.txt.sig")));
        QCOMPARE(record.keys->signatures, release->read(QStringLiteral("TestWU.KEYS.sig")));
        // The record holds the serial just accepted, not the 200 carried over, together with the
        // key that signed it.
        QCOMPARE(record.serial, 300u);
        QCOMPARE(record.serialSigner, release->releaseKey());
    }

    // The root walk ends where the server has no next root document (404);
    // any other failure to fetch it ends the check, with a warning, since
    // a root withheld keeps the installation on keys that may have leaked.
    void rootWalkEndsOnlyWhereNoRootIs_data()
    {
        QTest::addColumn<bool>("missing"); // false: the server answers garbage
        QTest::newRow("no next root") << true;
        QTest::newRow("garbage for the next root") << false;
    }
    void rootWalkEndsOnlyWhereNoRootIs()
    {
        QFETCH(bool, missing);
        publishNormal(QStringLiteral("1.0.0.59"));
        if (!missing) {
            // A broken answer and not a 404, so the check cannot conclude that root 1 is the last
            // one. The release itself is in order; without this line it would be found.
            server->setBehaviour(QStringLiteral("/wuTestWU/root-2.txt"), TestHttpServer::Behaviour::Garbage);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("root-2.txt could not be fetched")));
        }
        QCOMPARE(checkFinds(), missing);
        if (!missing)
            QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Unreachable);
    }

    // The trust chain's own checks, each one a row that a missing guard
    // would let pass.
    void trustChainGuards_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cause");
        const QString root = QStringLiteral("root");
        // keyDocument() sets the signing time thirty days before this, so these documents were
        // valid once and have merely run out.
        const QDateTime yesterday = now().addDays(-1);
        // The old root signed, which would be enough from its side. The new root asks for two of
        // its own keys and has one, r2a, so the walk must not step onto it.
        QTest::newRow("new root without its own threshold") << Setup([this, root] {
            release->makeKey(QStringLiteral("r2a"));
            release->makeKey(QStringLiteral("r2b"));
            release->writeSigned(
                keyDocument(KeyDocument::Kind::Root, 2, {QStringLiteral("r2a"), QStringLiteral("r2b")}, 2),
                {root, QStringLiteral("r2a")});
        }) << false << QStringLiteral("root-2.txt is signed by 1 of its own keys, 2 are needed");
        QTest::newRow("expired final root") << Setup([this, root, yesterday] {
            release->writeSigned(keyDocument(KeyDocument::Kind::Root, 2, {root}, 1, yesterday), {root});
        }) << false << QStringLiteral("root document 2 expired");
        // Root 2 has expired, but it is just a step on the way: the last root reached, number 3,
        // is the one that has to be in date. An installation that missed a root for long can
        // therefore still catch up.
        QTest::newRow("expired root with a newer one") << Setup([this, root, yesterday] {
            release->writeSigned(keyDocument(KeyDocument::Kind::Root, 2, {root}, 1, yesterday), {root});
            release->writeSigned(keyDocument(KeyDocument::Kind::Root, 3, {root}), {root});
        }) << true << QString();
        QTest::newRow("expired key list") << Setup([this, root, yesterday] {
            release->writeSigned(keyDocument(KeyDocument::Kind::Keys, 2, {QStringLiteral("release")}, 1, yesterday),
                                 {root});
        }) << false << QStringLiteral("the key list 2 expired");
        QTest::newRow("key list of the same number, other keys") << Setup([this, root] {
            // Without this first check there would be nothing to compare with, and list 1 with
            // other keys would be accepted as new.
            QVERIFY(update->NewVersionAvailable()); // key list 1 is remembered
            release->makeKey(QStringLiteral("other"));
            release->writeSigned(
                keyDocument(KeyDocument::Kind::Keys, 1, {QStringLiteral("release"), QStringLiteral("other")}), {root});
        }) << false << QStringLiteral("not the key list 1 accepted before");
    }
    void trustChainGuards()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, accepted);
        QFETCH(QString, cause);
        // Two rows do their own preparation on top: the setup may already have run a check, and
        // the outcome and cause looked at here are those of the check that follows.
        prepare(setup);
        QCOMPARE(checkFinds(), accepted);
        QVERIFY2(update->lastCause().contains(cause), qPrintable(update->lastCause()));
    }

    // A signing time beyond the clock skew would let a document claim a
    // validity of its own choosing: refused for the control file, the key
    // list and a root document alike.
    void signedInTheFutureIsRefused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("aheadSeconds");
        QTest::addColumn<bool>("accepted");
        for (const char *document : {"control file", "key list", "root document"}) {
            // Two minutes ahead passes as clock skew and an hour does not, for all three
            // documents. The exact limit between the two is not pinned down here.
            QTest::addRow("%s, two minutes ahead", document) << QString::fromLatin1(document) << 120 << true;
            QTest::addRow("%s, an hour ahead", document) << QString::fromLatin1(document) << 3600 << false;
        }
        // Two thousand million seconds are about 63 years. The row looks for a value that could
        // upset the date arithmetic, where the hour tests the rule itself.
        QTest::newRow("control file, in 2090") << QStringLiteral("control file") << 2'000'000'000 << false;
    }
    void signedInTheFutureIsRefused()
    {
        QFETCH(QString, document);
        QFETCH(int, aheadSeconds);
        QFETCH(bool, accepted);
        publishNormal(QStringLiteral("1.0.0.59"));
        const QDateTime signedAt =
            QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), UtcZone()).addSecs(aheadSeconds);
        const QString root = QStringLiteral("root");
        if (document == u"control file") {
            // The control file is given a time thirty days past the intended signing time,
            // matching the validity of the other two documents, so the rows differ in the document
            // and not in its length of life.
            const QByteArray text = Release::updateSection(QStringLiteral("1.0.0.59"), 7,
                                                           signedAt.addDays(30).toString(Qt::ISODate));
            release->writeSignedControlFile(text + fileSection(1, QStringLiteral("quillora"), NewProgram));
        } else if (document == u"key list") {
            // Starts from the genuine list and changes its two times, so its keys and number give
            // no other reason to refuse it.
            KeyDocument list = *KeyDocument::parse(KeyDocument::Kind::Keys,
                                                   release->read(QStringLiteral("TestWU.KEYS")));
            list.signedAt = signedAt;
            list.expires = signedAt.addDays(30);
            release->writeSigned(list, {root});
        } else {
            // Names the same root key again, as number 2, so accepting it leaves the rest of the
            // release valid.
            release->writeSigned({KeyDocument::Kind::Root,
                                  QStringLiteral("Quillora"),
                                  2,
                                  signedAt,
                                  signedAt.addDays(30),
                                  {release->rootKey()},
                                  1},
                                 {root});
        }
        QVERIFY2(update->NewVersionAvailable() == accepted, qPrintable(update->lastCause()));
        if (!accepted) {
            QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Refused);
            // The cause has to speak of the clock: a refusal for another reason would hide a
            // missing check of the signing time.
            QVERIFY2(update->lastCause().contains(QStringLiteral("later than this machine's clock")),
                     qPrintable(update->lastCause()));
        }
    }

    // What the installation remembers of the trust chain, damaged, refuses
    // every update until it is repaired or removed: the one record, or the
    // records of an earlier version that are read once.
    void damagedTrustRecordRefusesUpdates_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("root, cut short") << QStringLiteral("update-root") << QByteArray("[root]\nproduct=Quil");
        // The length is given because the first byte is zero; read as a C string the content would
        // be empty and the row would test something else.
        QTest::newRow("root, binary") << QStringLiteral("update-root") << QByteArray("\x00\x01\x02", 3);
        QTest::newRow("key list, empty") << QStringLiteral("update-keys") << QByteArray("");
        // A document that is plausible in itself but lies in the wrong record; the kind has to be
        // checked as well as the form.
        QTest::newRow("key list, a root")
            << QStringLiteral("update-keys") << QByteArray("[root]\nproduct=Quillora\nnumber=1\n");
        QTest::newRow("state, cut short")
            << QStringLiteral("update-trust") << QByteArray("quillora-update-trust-v1\nser");
        QTest::newRow("state, heading without a line end")
            << QStringLiteral("update-trust") << QByteArray("quillora-update-trust-v1");
        QTest::newRow("state, serial not a number")
            << QStringLiteral("update-trust") << QByteArray("quillora-update-trust-v1\nserial 12x -\n");
        // A root document that its own key did not sign: edited.
        const QByteArray root = "[root]\nproduct=Quillora\nnumber=2\nsigned=2026-01-01T00:00:00Z\n"
                                "expires=2031-01-01T00:00:00Z\nthreshold=1\nkey1="
            + QByteArray(64, 'b') + "\n";
        // The record has the right shape throughout: heading, root and signature line in base64,
        // key and signature in hex of 64 and 128 digits, and a serial line. Verifying the
        // signature is what shows it to be damaged.
        QTest::newRow("state, root not signed by its keys") << QStringLiteral("update-trust")
                                                            << "quillora-update-trust-v1\nroot " + root.toBase64() + ' '
                + QByteArray(QByteArray(64, 'b') + ' ' + QByteArray(128, 'a') + '\n').toBase64() + "\nserial 0 -\n";
    }
    void damagedTrustRecordRefusesUpdates()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, content);
        publishNormal(QStringLiteral("1.0.0.59"));
        QFile file(state->filePath(record));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The message must name the record of the row, so that whoever reads the log knows which
        // file to repair or remove.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("answered DamagedRecord - .*%1 does not hold").arg(record)));
        QVERIFY(!update->NewVersionAvailable());
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::DamagedRecord);
        QCOMPARE(update->damagedRecord(), state->filePath(record));
        // A refused check leaves the damaged file as it was; it neither overwrites nor removes it,
        // so the content is still there to be looked at.
        QCOMPARE(readState(qPrintable(record)), content);
        QVERIFY(file.remove());
        QVERIFY(update->NewVersionAvailable()); // removed, the server's documents are taken anew
    }

    void acceptedSerialIsRemembered()
    {
        publishNormal(QStringLiteral("1.0.0.59"));
        // Returns the tool's answer instead of testing it inside, so that a failure stops the test
        // at the line that published.
        const auto publishWithSerial = [&](const char *serial) {
            return release->publish(QStringLiteral("1.0.0.59"), {QStringLiteral("--serial"), QLatin1String(serial)});
        };
        QVERIFY(publishWithSerial("500"));
        QVERIFY(update->NewVersionAvailable());
        QCOMPARE(rememberedTrust().serial, 500u);
        QCOMPARE(rememberedTrust().serialSigner, release->releaseKey());
        // 499 is below the remembered 500 and is refused. Publishing 500 again is accepted, so the
        // rule is "not lower than before", and repeating a check on an unchanged release keeps
        // working.
        QVERIFY(publishWithSerial("499"));
        QVERIFY(!update->NewVersionAvailable());
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Refused);
        QVERIFY(publishWithSerial("500")); // the same release again is fine
        QVERIFY(update->NewVersionAvailable());
    }

    void wizardPagesOfACompleteUpdate()
    {
        prepare();
        WizardDriver driver;
        // Built here and not by runWizard(), because restartProgram() is asked after Execute() has
        // returned.
        WebUpdateWizard wizard;
        wizard.setUpdate(update.get());
        wizard.setLanguage(languages[2]);
        wizard.setRestartProgram(QStringLiteral("/opt/new/quillora"));
        QCOMPARE(wizard.Execute(), WebUpdateWizard::Result::Restart);
        // The full path of seven pages, possible because the release has English texts. The six
        // buttons below are fewer than the pages, since the download page goes on by itself when
        // it succeeds.
        QCOMPARE(
            driver.pages,
            QStringList({QStringLiteral("WelcomePage"), QStringLiteral("CheckPage"), QStringLiteral("WhatsNewPage"),
                         QStringLiteral("LicencePage"), QStringLiteral("ComponentsPage"),
                         QStringLiteral("DownloadPage"), QStringLiteral("DonePage")}));
        const auto &en = english();
        QCOMPARE(driver.pressed,
                 QStringList({en.StartButton, en.GetUpdateButton, en.NextButton, en.NextButton, en.NextButton,
                              en.RestartButton}));
        QCOMPARE(driver.lastPage.value(QStringLiteral("restartInfo")), en.RestartInfo);
        QCOMPARE(wizard.restartProgram(), QStringLiteral("/opt/new/quillora"));
    }

    void spanishWizardUsesSpanishSections()
    {
        prepare();
        // The language ID chooses which of the release's texts are fetched, and the language
        // object the wizard's own words. They are set separately and have to agree.
        update->setLanguageID(QStringLiteral("SP"));
        const WebUpdateWizardLanguage &sp = *languages[3];
        // Makes sure that index 3 really is Spanish before anything is compared with its texts.
        QCOMPARE(sp.objectName(), QStringLiteral("WebUpdateWizardSpanish"));
        WizardDriver driver;
        QCOMPARE(runWizard(*languages[3]), WebUpdateWizard::Result::Restart);
        QCOMPARE(driver.pressed,
                 QStringList({sp.StartButton, sp.GetUpdateButton, sp.NextButton, sp.NextButton, sp.NextButton,
                              sp.RestartButton}));
        QCOMPARE(driver.lastPage.value(QStringLiteral("complete")), sp.UpdateComplete);
        // The requests are the proof here: the Spanish files were asked for and the English one
        // was not, even as a fallback.
        QVERIFY(server->paths.contains(QStringLiteral("/wuTestWU/whatsnewSP.txt")));
        QVERIFY(server->paths.contains(QStringLiteral("/wuTestWU/eulaSP.txt")));
        QVERIFY(!server->paths.contains(QStringLiteral("/wuTestWU/whatsnewEN.txt")));
    }

    // Every button in the wizard's language, and only those that make sense:
    // no Cancel beside Exit, none once the files are installed.
    void buttonsOfEachPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("failing");
        // Each language gives two rows, one ordinary and one with a bad signature. The index picks
        // the wizard's words and the code the release's texts.
        for (auto [name, language, code] : {std::tuple{"German", 1, "DE"}, std::tuple{"Spanish", 3, "SP"}}) {
            QTest::newRow(name) << language << QString::fromLatin1(code) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, bad signature").arg(QLatin1String(name))))
                << language << QString::fromLatin1(code) << true;
        }
    }
    void buttonsOfEachPage()
    {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(bool, failing);
        prepare();
        if (failing)
            breakPayloadSignature();
        update->setLanguageID(code);
        const WebUpdateWizardLanguage &texts = *languages[language];
        WizardDriver driver;
        QCOMPARE(runWizard(*languages[language]) == WebUpdateWizard::Result::Restart, !failing);
        // The buttons by page, as the driver saw them. "DownloadPage done" is the same page after
        // the download has ended, when its buttons change.
        QMap<QString, QStringList> expected = {
            {QStringLiteral("WelcomePage"), {texts.StartButton, texts.CancelButton}},
            {QStringLiteral("CheckPage"), {texts.GetUpdateButton, texts.CancelButton}},
            {QStringLiteral("ComponentsPage"), {texts.NextButton, texts.CancelButton}},
        };
        // The release has texts in English and Spanish, so in the German rows these two pages do
        // not appear and must not be expected.
        if (code == u"SP") {
            expected[QStringLiteral("WhatsNewPage")] = QStringList{texts.NextButton, texts.CancelButton};
            expected[QStringLiteral("LicencePage")] = QStringList{texts.NextButton, texts.CancelButton};
        }
        if (failing)
            expected[QStringLiteral("DownloadPage done")] = QStringList{texts.ExitButton};
        else
            expected[QStringLiteral("DonePage")] = QStringList{texts.RestartButton};
        driver.shownButtons.remove(QStringLiteral("DownloadPage")); // may pass by too fast to be seen
        QCOMPARE(driver.shownButtons, expected);
        // The heading and the cause both come from the wizard's language, with the file's name
        // filled in.
        if (failing)
            QCOMPARE(driver.messages.value(QStringLiteral("DownloadPage")),
                     texts.FailedDownload + u'\n' + texts.FileNotAsAnnounced.arg(QStringLiteral("quillora")));
    }

    void versionDateInTheWizardsLanguage()
    {
        prepare();
        update->setLanguageID(QStringLiteral("DE"));
        QString versions;
        // Execute() blocks in its own event loop, so the steps are queued beforehand and run once
        // the wizard is up. reject() at the end is what lets Execute() return.
        QTimer::singleShot(0, this, [&] {
            auto *shown = qobject_cast<QWizard *>(QApplication::activeModalWidget());
            shown->next(); // Start
            versions = shown->currentPage()->findChild<QLabel *>(QStringLiteral("versions"))->text();
            shown->reject();
        });
        runWizard(*languages[1]);
        // The German month name and the order of the parts show that the date was written with the
        // language object's locale and not the machine's.
        QVERIFY2(versions.contains(QStringLiteral("16. Dezember 2026")), qPrintable(versions));
    }

    void germanRestartHintOnTwoLines()
    {
        prepare();
        update->setLanguageID(QStringLiteral("DE")); // no German texts: those pages are passed over
        WizardDriver driver;
        QCOMPARE(runWizard(*languages[1]), WebUpdateWizard::Result::Restart);
        QCOMPARE(
            driver.pages,
            QStringList({QStringLiteral("WelcomePage"), QStringLiteral("CheckPage"), QStringLiteral("ComponentsPage"),
                         QStringLiteral("DownloadPage"), QStringLiteral("DonePage")}));
        // The line break is part of the text, so the hint is compared as a whole.
        QCOMPARE(driver.lastPage.value(QStringLiteral("restartInfo")),
                 QStringLiteral("Bestätigen Sie den Neustart,\num die neue Version zu starten."));
    }

    void refusedLicenceInstallsNothing()
    {
        prepare();
        const auto before = Snapshot(install->path());
        WizardDriver driver;
        // Tells the driver to decline when it reaches the licence, so it has to be set before the
        // wizard runs. The download page comes later, so nothing has been fetched for installation
        // by then.
        driver.acceptLicence = false;
        QCOMPARE(runWizard(*languages[2]), WebUpdateWizard::Result::Closed);
        QCOMPARE(driver.pages.last(), QStringLiteral("LicencePage"));
        QCOMPARE(driver.pressed.last(), english().CancelButton);
        QCOMPARE(Snapshot(install->path()), before);
    }

    void cancelledDownloadInstallsNothing()
    {
        prepare();
        // Just the program's own path falls silent; the control file and the texts are still
        // answered, so the wizard gets as far as the download.
        server->setBehaviour(QStringLiteral("/wuTestWU/quillora"), TestHttpServer::Behaviour::Silent);
        update->setTimeoutMilliseconds(60000); // only Cancel ends this download
        const auto before = Snapshot(install->path());
        WizardDriver driver;
        driver.cancelDownload = true;
        QCOMPARE(runWizard(*languages[2]), WebUpdateWizard::Result::Closed);
        QCOMPARE(driver.pages.last(), QStringLiteral("DownloadPage"));
        QCOMPARE(driver.messages.value(QStringLiteral("DownloadPage")), english().DownloadCancelled);
        // Cancel ends the download but not the wizard, which stays on the page to say so and is
        // then left with Exit.
        QCOMPARE(driver.pressed.mid(driver.pressed.size() - 2),
                 QStringList({english().CancelButton, english().ExitButton}));
        QCOMPARE(driver.shownButtons.value(QStringLiteral("DownloadPage")), QStringList{english().CancelButton});
        QCOMPARE(driver.shownButtons.value(QStringLiteral("DownloadPage done")), QStringList{english().ExitButton});
        QCOMPARE(Snapshot(install->path()), before);
    }

    // The desktop's viewer shows the text from a file that lives as long
    // as the wizard; where nothing can show it (the offscreen platform has
    // no viewer), the entry says so.
    void textOpensInTheDesktopViewer_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::newRow("a viewer") << true;
        QTest::newRow("no viewer") << false;
    }
    void textOpensInTheDesktopViewer()
    {
        QFETCH(bool, viewer);
        prepare();
        OpenedUrls opened;
        if (viewer)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        // Lists the files in the temporary folder that carry the text's name pattern. Comparing
        // before and after, instead of expecting none, keeps files left by other programs' runs
        // out of the result.
        const auto leftovers = [] {
            return QDir::temp().entryList({QStringLiteral("quillora-update-*.txt")}, QDir::Files);
        };
        const QStringList before = leftovers();
        QString shownText;
        QString entryAfter;
        bool entryEnabled = true;
        // The file is read while the wizard is still open, because it is removed with it. Reading
        // it after runWizard() would find nothing.
        QTimer::singleShot(0, this, [&] {
            auto *shown = qobject_cast<QWizard *>(QApplication::activeModalWidget());
            shown->next(); // Start
            shown->next(); // Get update
            auto *action = shown->currentPage()->findChild<QAction *>(QStringLiteral("WhatsNewPopup"));
            QCOMPARE(action->text(), english().WhatsNewPopup);
            action->trigger();
            if (!opened.urls.isEmpty()) {
                QFile text(opened.urls.first().toLocalFile());
                if (text.open(QIODevice::ReadOnly))
                    shownText = QString::fromUtf8(text.readAll());
            }
            entryAfter = action->text();
            entryEnabled = action->isEnabled();
            shown->reject();
        });
        runWizard(*languages[2]);
        // The handler is registered for the whole program and points to a local object, so it has
        // to be removed before this function ends. Without a viewer there is none to remove, which
        // does no harm.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opened.urls.size(), viewer ? 1 : 0);
        QCOMPARE(shownText, viewer ? QStringLiteral("What changed.\n") : QString());
        // With a viewer the entry keeps its text and stays usable. Without one it turns into the
        // explanation and is disabled, so it cannot be tried again in vain.
        QCOMPARE(entryAfter, viewer ? english().WhatsNewPopup : english().NoTextViewer);
        QCOMPARE(entryEnabled, viewer);
        QCOMPARE(leftovers(), before);
    }

    // Where the desktop's opener is there, it is run and watched: one that
    // ends with an error (no viewer for the file's type, a viewer that
    // fails) makes the entry say so.
    void failingViewerSaysSo()
    {
        prepare();
        QTemporaryDir bin;
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 3\n");
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // Put in front of the search path, so that this opener is found before a real one while
        // other programs remain reachable. The old value is restored after the wizard has closed.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        QString entryAfter;
        bool entryEnabled = true;
        QTimer::singleShot(0, this, [&] {
            auto *shown = qobject_cast<QWizard *>(QApplication::activeModalWidget());
            shown->next(); // Start
            shown->next(); // Get update
            auto *action = shown->currentPage()->findChild<QAction *>(QStringLiteral("WhatsNewPopup"));
            action->trigger();
            // The opener ends some time after trigger() has returned, so the changed entry has to
            // be waited for, with the event loop running.
            QTRY_VERIFY_WITH_TIMEOUT(action->text() != english().WhatsNewPopup, 30000);
            entryAfter = action->text();
            entryEnabled = action->isEnabled();
            shown->reject();
        });
        runWizard(*languages[2]);
        qputenv("PATH", path);
        QCOMPARE(entryAfter,
                 Message("The text viewer ended with an error (exit code %1).").arg(QStringLiteral("3")).text());
        QVERIFY(!entryEnabled);
    }

    // A record of the serials accepted before that cannot be read turns no
    // replay guard off: every control file is refused until it is
    // repaired, and the log says why.
    void damagedSerialRecordRefusesUpdates_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("accepted");
        // A null array means that no file is written, while the empty one in a later row makes an
        // empty file. A missing record is a fresh start; an empty one is damage.
        QTest::newRow("none yet") << QByteArray() << true;
        QTest::newRow("as written") << QByteArray("5\n") << true;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("not a number") << QByteArray("abc\n") << false;
        QTest::newRow("cut by a number") << QByteArray("12x\n") << false;
        QTest::newRow("negative") << QByteArray("-5\n") << false;
        // This number would still fit in 64 bits, so it is not overflow that rules it out: a
        // record is turned down for having this many digits.
        QTest::newRow("19 digits") << QByteArray("1234567890123456789\n") << false;
        QTest::newRow("binary") << QByteArray("\x00\x01\x02", 3) << false;
    }
    void damagedSerialRecordRefusesUpdates()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, accepted);
        publishNormal(QStringLiteral("1.0.0.59"));
        // Serial 10 is above the 5 of the row "as written", so in that row a refusal could come
        // from reading the record and not from the replay guard.
        QVERIFY(release->publish(QStringLiteral("1.0.0.59"), {QStringLiteral("--serial"), QStringLiteral("10")}));
        const bool exists = !record.isNull();
        if (exists) {
            QFile file(serialFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(record);
        }
        if (!accepted)
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("answered DamagedRecord - .*update-serial does not hold")));
        QCOMPARE(update->NewVersionAvailable(), accepted);
        QCOMPARE(update->lastOutcome(), accepted ? WebUpdate::Outcome::NewVersion : WebUpdate::Outcome::DamagedRecord);
        // Accepted, the serial moves into the one record; refused, the
        // record stays as it was.
        QCOMPARE(QFile::exists(serialFile()), !accepted && exists);
        if (accepted)
            QCOMPARE(rememberedTrust().serial, 10u);
        else
            QCOMPARE(readState("update-serial"), record);
    }

    // A check the user stopped says so in the wizard's language.
    void cancelledCheckSaysSo_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << 1;
        QTest::newRow("French") << 4;
    }
    void cancelledCheckSaysSo()
    {
        QFETCH(int, language);
        prepare();
        server->setBehaviour(ControlPath, TestHttpServer::Behaviour::Silent);
        update->setTimeoutMilliseconds(60000); // only Cancel ends this check
        QTimer cancel;
        // Looks every 10 ms for the busy window by its object name. When another window is on top,
        // the wizard included, the timer does nothing, so it can go on running until the test
        // ends.
        connect(&cancel, &QTimer::timeout, this, [] {
            if (auto *busy = QApplication::activeModalWidget(); busy && busy->objectName() == u"UpdateBusyWindow")
                busy->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        });
        cancel.start(10);
        WizardDriver driver;
        QCOMPARE(runWizard(*languages[language]), WebUpdateWizard::Result::Closed);
        QCOMPARE(update->lastOutcome(), WebUpdate::Outcome::Cancelled);
        // The outcome Cancelled has its own text; the user must not be told that the server could
        // not be reached.
        QCOMPARE(driver.messages.value(QStringLiteral("CheckPage")), languages[language]->CheckCancelled);
        QCOMPARE(driver.pressed.last(), languages[language]->ExitButton);
    }

    // A failed installation says why on its page, in the wizard's language:
    // the designed text, the file and the system's words, and that nothing
    // changed.
    void installFailureShowsItsCause_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 2;
        QTest::newRow("German") << 1;
    }
    void installFailureShowsItsCause()
    {
        QFETCH(int, language);
        prepare();
        const auto before = Snapshot(install->path());
        const WebUpdateWizardLanguage &texts = *languages[language];
        // The program's rows speak the wizard's language, as in the program.
        const ProgramTranslators translators(LanguageNumber(language + 1));
        WizardDriver driver;
        {
            // The new program has 20 bytes and the limit is 8, so writing it fails with EFBIG, the
            // error whose words are expected below.
            FileSizeLimit full(8); // as a full disk: the new program cannot be written
            QCOMPARE(runWizard(*languages[language]), WebUpdateWizard::Result::Closed);
        }
        // Headed as a failed installation, for the download was whole.
        QCOMPARE(
            driver.messages.value(QStringLiteral("DownloadPage")),
            texts.InstallFailed + u'\n'
                + texts.CannotWriteFile.arg(install->filePath(QStringLiteral("quillora")), SystemCause(EFBIG).text())
                + u'\n' + texts.NothingInstalled);
        QCOMPARE(Snapshot(install->path()), before);
    }

    // Centred over a shown parent window, or on the screen without one.
    void wizardOpensCentred_data()
    {
        QTest::addColumn<bool>("parent");
        QTest::newRow("over the main window") << true;
        QTest::newRow("on the screen") << false;
    }
    void wizardOpensCentred()
    {
        QFETCH(bool, parent);
        prepare();
        QWidget window;
        // The window's centre is at about 449,299 and that of the screen at about 399,299. The 50
        // pixels between them in width are what tells the two rows apart, far more than the
        // tolerance of 2.
        window.setGeometry(250, 150, 400, 300); // within the 800x600 offscreen screen
        if (parent)
            window.show();
        QPoint centre;
        QTimer::singleShot(0, this, [&] {
            auto *shown = QApplication::activeModalWidget();
            // The frame is measured and not the inside, since it is the whole window that should
            // look centred. It has to be read before close(), while the wizard is shown.
            centre = shown->frameGeometry().center();
            shown->close();
        });
        WebUpdateWizard wizard;
        wizard.setUpdate(update.get());
        wizard.setLanguage(languages[2]);
        if (parent)
            wizard.setParentWidget(&window);
        wizard.Execute();
        const QPoint expected = parent ? window.frameGeometry().center()
                                       : QGuiApplication::primaryScreen()->availableGeometry().center();
        // Within the rounding of two centres.
        QVERIFY2(std::abs(centre.x() - expected.x()) <= 2 && std::abs(centre.y() - expected.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    void startProgramRunsItDetached()
    {
        const QString marker = install->filePath(QStringLiteral("started"));
        const QString script = install->filePath(QStringLiteral("new-version.sh"));
        // The script writes to a relative name, so the marker appears in the installation folder
        // only if the program was started with that folder as its working directory.
        writeInstalled(QStringLiteral("new-version.sh"), "#!/bin/sh\npwd > started\n");
        QVERIFY(WebUpdateWizard::StartProgram(script));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        QFile started(marker);
        QVERIFY(started.open(QIODevice::ReadOnly));
        // The shell creates the file before pwd has written to it, so its existence alone is not
        // enough; reading too early would give an empty path.
        QTRY_COMPARE(QFileInfo(marker).size() > 0, true);
        // Both sides are resolved to their canonical form, since the temporary folder may itself
        // be reached through a symbolic link.
        QCOMPARE(QFileInfo(QString::fromUtf8(started.readAll().trimmed())).canonicalFilePath(),
                 QFileInfo(install->path()).canonicalFilePath());
    }

    void sixLanguagesOfTwentyEightTexts()
    {
        QStringList names;
        for (const WebUpdateWizardLanguage *language : std::as_const(languages)) {
            names << language->objectName();
            const QMetaObject *meta = language->metaObject();
            // Counting from propertyOffset() leaves out what the class inherits, such as
            // objectName. A text added or removed as a property changes the 28 and has to be
            // changed here too.
            QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 28);
            for (int n = meta->propertyOffset(); n < meta->propertyCount(); ++n)
                QVERIFY2(!meta->property(n).read(language).toString().isEmpty(), meta->property(n).name());
        }
        // The order matters as much as the names: the tests above pick languages by index, and the
        // number given to ProgramTranslators is derived from it.
        QCOMPARE(names,
                 QStringList({QStringLiteral("WebUpdateWizardPortugese"), QStringLiteral("WebUpdateWizardGerman"),
                              QStringLiteral("WebUpdateWizardEnglish"), QStringLiteral("WebUpdateWizardSpanish"),
                              QStringLiteral("WebUpdateWizardFrench"), QStringLiteral("WebUpdateWizardItalian")}));
        QCOMPARE(WebUpdate().objectName(), QStringLiteral("WebUpdate"));
        QCOMPARE(WebUpdateWizard().objectName(), QStringLiteral("WebUpdateWizard"));
    }

    // The texts beyond the designed ones and the locales come from the same
    // table: none may be missing, and each language writes as it speaks.
    void ownTextsAndLocaleInEveryLanguage()
    {
        QStringList locales;
        for (const WebUpdateWizardLanguage *language : std::as_const(languages)) {
            // These texts are listed by hand, so one added to the class is covered here only once
            // it is added to this list. The message names the language in which a text is empty.
            for (const QString *text :
                 {&language->LookingForUpdate, &language->FetchingText, &language->DownloadCancelled,
                  &language->CheckCancelled, &language->NoNetworkModule, &language->NoTrustedKey,
                  &language->CannotFetchFile, &language->FileNotAsAnnounced, &language->CannotWriteFile,
                  &language->CannotReplaceFile, &language->ModuleDoesNotWork, &language->FileNotReplaceable,
                  &language->NothingInstalled, &language->InstallFailed, &language->LabelledValue,
                  &language->NoTextViewer})
                QVERIFY2(!text->isEmpty(), qPrintable(language->objectName()));
            locales << language->locale.name();
        }
        // Same order as the language objects. The locale decides how dates are written, as
        // versionDateInTheWizardsLanguage() shows for German.
        QCOMPARE(locales,
                 QStringList({QStringLiteral("pt_PT"), QStringLiteral("de_DE"), QStringLiteral("en_GB"),
                              QStringLiteral("es_ES"), QStringLiteral("fr_FR"), QStringLiteral("it_IT")}));
    }
};

// Creates the application object the wizard's windows need and runs the slots of WebUpdateTest.
// The moc output has to be included after it, because the classes with Q_OBJECT are declared in a
// source file and not in a header.
QTEST_MAIN(WebUpdateTest)
#include "tst_webupdate.moc"
