// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizardPages.h"

#include "SystemCause.h"

#include "WebUpdateWizard.h"

#include "InstallFolder.h"
#include "Message.h"
#include "ProgramTrial.h"
#include "UpdateDownload.h"
#include "UpdateInstaller.h"
#include "UpdateLog.h"
#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWizard>

namespace {

QLabel *addLabel(QWidget *page, const QString &objectName, const QString &text = {})
{
    auto *label = new QLabel(text, page);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    page->layout()->addWidget(label);
    return label;
}

QProgressBar *addProgressBar(QWidget *page, const QString &objectName, const QString &caption)
{
    addLabel(page, objectName + QStringLiteral("Label"), caption);
    auto *bar = new QProgressBar(page);
    bar->setObjectName(objectName);
    bar->setRange(0, 1000); // per mille: sizes may pass the range of int
    page->layout()->addWidget(bar);
    return bar;
}

void setPerMille(QProgressBar *bar, qint64 done, qint64 whole)
{
    bar->setValue(whole > 0 ? int(done * 1000 / whole) : 1000);
}

// Texts written with CR LF line ends show as lines of a label.
QString lines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

bool hasText(const QMap<QString, AnnouncedFile> &texts, const WebUpdate &update)
{
    return texts.contains(update.LanguageID().toUpper());
}

// Why the new program did not pass its trial start, in the active language;
// what it said itself follows in brackets, in its own words.
QString TrialFailureText(const QString &program, const TrialOutcome &outcome)
{
    using Kind = TrialOutcome::Kind;
    Message text;
    switch (outcome.kind) {
    case Kind::Passed:
    case Kind::Cancelled: return {};
    case Kind::CannotStart:
        // The loader names the library in English: the log has its words.
        text = outcome.code == 127
            ? Message("The new program %1 cannot start on this computer: a library it needs is missing.").arg(program)
            : Message("The new program %1 cannot be run: %2.").arg(program).arg(SystemCause(outcome.code));
        break;
    case Kind::Failed:
        text = Message("The new program %1 failed its trial start with exit code %2 (%3).")
                   .arg(program)
                   .arg(QString::number(outcome.code))
                   .arg(Message::Verbatim(outcome.said));
        break;
    case Kind::Crashed:
        text = Message("The new program %1 was ended by signal %2 in its trial start.")
                   .arg(program)
                   .arg(QString::number(outcome.code));
        break;
    case Kind::TimedOut:
        text = Message("The new program %1 did not finish its trial start within %2 seconds.")
                   .arg(program)
                   .arg(QString::number(outcome.code));
        break;
    }
    return text.text();
}

} // namespace

QString CheckFailureText(const WebUpdate &update, const WebUpdateWizardLanguage &texts)
{
    switch (update.lastOutcome()) {
    case WebUpdate::Outcome::Cancelled: return texts.CheckCancelled;
    case WebUpdate::Outcome::NoModule: return texts.NoNetworkModule.arg(update.moduleProblem().text());
    case WebUpdate::Outcome::NoKey: return texts.NoTrustedKey;
    case WebUpdate::Outcome::NoHost:
        return Message("No update server is set up for this installation (UpdateHost in quillora.conf), so no update "
                       "was looked for.")
            .text();
    case WebUpdate::Outcome::DamagedRecord:
        return Message("The record of accepted updates \"%1\" is damaged; no update can be accepted until it is "
                       "repaired or removed.")
            .arg(update.damagedRecord())
            .text();
    default: return texts.CannotConnect + u'\n' + texts.NoUpdateOnServer;
    }
}

QString InstallFailureText(const InstallProblem &problem, const WebUpdateWizardLanguage &texts)
{
    using Kind = InstallProblem::Kind;
    QString cause;
    switch (problem.kind) {
    case Kind::None: return {};
    case Kind::NotAllowed:
    case Kind::NotRegularFile: cause = texts.FileNotReplaceable.arg(problem.file); break;
    case Kind::ModuleFails:
        // The new program names the module in English, for the log; the
        // page says what failed in the user's language.
        cause = texts.ModuleDoesNotWork.arg(
            QFileInfo(problem.file).fileName(),
            Message("one of the modules it needs is missing, damaged or of another version").text());
        break;
    case Kind::CannotWrite: cause = texts.CannotWriteFile.arg(problem.file, problem.cause.text()); break;
    case Kind::CannotReplace: cause = texts.CannotReplaceFile.arg(problem.file, problem.cause.text()); break;
    case Kind::TrialFailed: cause = TrialFailureText(problem.file, problem.trial); break;
    case Kind::Cancelled:
        return Message("The installation was cancelled while the new program was being tried.").text() + u'\n'
            + texts.NothingInstalled;
    case Kind::AwaitsStart:
        return Message("A new version installed before has not started yet. Start the program again first; it "
                       "then starts the new version.")
                   .text()
            + u'\n' + texts.NothingInstalled;
    }
    return texts.InstallFailed + u'\n' + cause + u'\n' + texts.NothingInstalled;
}

WebUpdateWizardPage::WebUpdateWizardPage(const WebUpdateWizardContext &context, WizardPage page,
                                         const QString &objectName)
    : m_context(context)
    , m_page(page)
{
    setObjectName(objectName);
    new QVBoxLayout(this);
}

bool WebUpdateWizardPage::isComplete() const
{
    return MayGoOn(m_page, m_context.state);
}

WelcomePage::WelcomePage(const WebUpdateWizardContext &context)
    : WebUpdateWizardPage(context, WizardPage::Welcome, QStringLiteral("WelcomePage"))
{
    addLabel(this, QStringLiteral("welcome"), context.texts.Welcome);
    setButtonText(QWizard::NextButton, context.texts.StartButton);
}

CheckPage::CheckPage(const WebUpdateWizardContext &context)
    : WebUpdateWizardPage(context, WizardPage::Check, QStringLiteral("CheckPage"))
{
    m_message = addLabel(this, QStringLiteral("message"));
    m_versions = addLabel(this, QStringLiteral("versions"));
    setButtonText(QWizard::NextButton, context.texts.GetUpdateButton);
    setButtonText(QWizard::FinishButton, context.texts.ExitButton);
}

void CheckPage::initializePage()
{
    WebUpdate &update = m_context.update;
    const auto &texts = m_context.texts;
    m_message->clear();
    m_versions->clear();
    update.NewVersionAvailable();
    WizardState &state = m_context.state;
    state.newVersion = update.lastOutcome() == WebUpdate::Outcome::NewVersion;
    state.whatsNew = state.newVersion && hasText(update.control()->whatsNew, update);
    state.licence = state.newVersion && hasText(update.control()->licence, update);
    switch (update.lastOutcome()) {
    case WebUpdate::Outcome::NewVersion: {
        m_message->setText(texts.NewVersionFound);
        const QDateTime published = update.control()->published;
        const QString offered = QStringLiteral("%1 (%2 %3)")
                                    .arg(update.control()->version.toString(),
                                         texts.locale.toString(published.date(), QLocale::LongFormat),
                                         texts.locale.toString(published.time(), QLocale::ShortFormat));
        m_versions->setText(texts.LabelledValue.arg(texts.CurrentVersion, update.currentVersion()) + u'\n'
                            + texts.LabelledValue.arg(texts.NewVersion, offered));
        break;
    }
    case WebUpdate::Outcome::UpToDate: m_message->setText(texts.NoNewVersionAvail); break;
    case WebUpdate::Outcome::NoFiles: m_message->setText(texts.NoFilesFound); break;
    default: m_message->setText(CheckFailureText(update, texts));
    }
    emit completeChanged(); // the way on depends on the answer
}

TextPage::TextPage(const WebUpdateWizardContext &context, bool licence)
    : WebUpdateWizardPage(context, licence ? WizardPage::Licence : WizardPage::WhatsNew,
                          licence ? QStringLiteral("LicencePage") : QStringLiteral("WhatsNewPage"))
    , m_licence(licence)
{
    const auto &texts = context.texts;
    addLabel(this, QStringLiteral("heading"), licence ? texts.License : texts.WhatsNew);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *open = new QAction(licence ? texts.LicensePopup : texts.WhatsNewPopup, m_text);
    open->setObjectName(licence ? QStringLiteral("LicensePopup") : QStringLiteral("WhatsNewPopup"));
    connect(open, &QAction::triggered, this, [this, open] { openInViewer(open); });
    m_text->addAction(open);
    layout()->addWidget(m_text);
    if (licence) {
        auto *accept = new QRadioButton(texts.AcceptLicense, this);
        accept->setObjectName(QStringLiteral("AcceptLicense"));
        auto *refuse = new QRadioButton(texts.NotAcceptLicense, this);
        refuse->setObjectName(QStringLiteral("NotAcceptLicense"));
        refuse->setChecked(true);
        layout()->addWidget(accept);
        layout()->addWidget(refuse);
        connect(accept, &QRadioButton::toggled, this, [this](bool accepted) {
            m_context.state.licenceAccepted = accepted;
            emit completeChanged();
        });
    }
    setButtonText(QWizard::NextButton, texts.NextButton);
}

void TextPage::initializePage()
{
    WebUpdate &update = m_context.update;
    const auto text = m_licence ? update.fetchLicence() : update.fetchWhatsNew();
    m_context.state.textShown = text.has_value();
    if (text)
        m_text->setPlainText(*text);
    else
        m_text->setPlainText(update.lastFetchCancelled() ? m_context.texts.DownloadCancelled
                                                         : m_context.texts.FailedDownload);
    emit completeChanged();
}

void TextPage::openInViewer(QAction *entry)
{
    // The viewer reads the file after we return; it is removed with the
    // wizard (the page owns it).
    auto *file = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("quillora-update-XXXXXX.txt")), this);
    const bool written = file->open() && file->write(m_text->toPlainText().toUtf8()) >= 0 && file->flush();
    // The desktop's opener is run here, where its exit code can be seen;
    // without one, Qt finds a way of its own.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (written && !opener.isEmpty()) {
        auto *viewer = new QProcess(file);
        viewer->setStandardInputFile(QProcess::nullDevice());
        connect(viewer, &QProcess::finished, this, [this, entry, viewer](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0)
                return;
            qCWarning(lcWebUpdate).noquote() << viewer->program() << "could not show" << viewer->arguments().join(u' ')
                                             << "- it ended with exit code" << code;
            viewerFailed(entry,
                         Message("The text viewer ended with an error (exit code %1).")
                             .arg(QString::number(status == QProcess::NormalExit ? code : 128 + code))
                             .text());
        });
        connect(viewer, &QProcess::errorOccurred, this, [this, entry, viewer](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            qCWarning(lcWebUpdate).noquote() << viewer->program() << "could not be started";
            viewerFailed(entry, m_context.texts.NoTextViewer);
        });
        viewer->start(opener, {file->fileName()});
        return;
    }
    if (written && QDesktopServices::openUrl(QUrl::fromLocalFile(file->fileName())))
        return;
    qCWarning(lcWebUpdate).noquote() << "no program could show" << file->fileName()
                                     << (written ? QString() : QStringLiteral("- ") + file->errorString());
    delete file;
    viewerFailed(entry, m_context.texts.NoTextViewer);
}

void TextPage::viewerFailed(QAction *entry, const QString &why)
{
    entry->setText(why);
    entry->setEnabled(false);
}

ComponentsPage::ComponentsPage(const WebUpdateWizardContext &context)
    : WebUpdateWizardPage(context, WizardPage::Components, QStringLiteral("ComponentsPage"))
{
    addLabel(this, QStringLiteral("heading"), context.texts.ComponentsAvail);
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("components"));
    layout()->addWidget(list);
    setButtonText(QWizard::NextButton, context.texts.NextButton);
}

void ComponentsPage::initializePage()
{
    auto *list = findChild<QListWidget *>(QStringLiteral("components"));
    list->clear();
    for (const AnnouncedFile &file : m_context.update.control()->files)
        list->addItem(QStringLiteral("%1 (%2)").arg(file.name, m_context.texts.locale.formattedDataSize(file.size)));
}

DownloadPage::DownloadPage(const WebUpdateWizardContext &context)
    : WebUpdateWizardPage(context, WizardPage::Download, QStringLiteral("DownloadPage"))
{
    const auto &texts = context.texts;
    addLabel(this, QStringLiteral("heading"), texts.DownloadingFiles);
    m_file = addLabel(this, QStringLiteral("file"));
    m_current = addProgressBar(this, QStringLiteral("currentProgress"), texts.CurrentProgress);
    m_total = addProgressBar(this, QStringLiteral("totalProgress"), texts.TotalProgress);
    m_message = addLabel(this, QStringLiteral("message"));
    m_trial = new ProgramTrial(this);
    setButtonText(QWizard::FinishButton, texts.ExitButton);
}

void DownloadPage::initializePage()
{
    m_context.state.download = DownloadState::Running;
    m_message->clear();
    m_current->setValue(0);
    m_total->setValue(0);
    delete m_download;
    m_download = new UpdateDownload(m_context.update, this);
    connect(m_download, &UpdateDownload::fileStarted, this, [this](int, const QString &name, qint64) {
        m_file->setText(name);
        m_current->setValue(0);
    });
    connect(m_download, &UpdateDownload::fileProgress, this,
            [this](qint64 received, qint64 size) { setPerMille(m_current, received, size); });
    connect(m_download, &UpdateDownload::totalProgress, this,
            [this](qint64 received, qint64 total) { setPerMille(m_total, received, total); });
    connect(m_download, &UpdateDownload::finished, this, &DownloadPage::downloaded);
    m_download->start();
}

void DownloadPage::cancel()
{
    // Whichever runs: the download, or the new program's trial start.
    m_download->cancel();
    m_trial->cancel();
}

void DownloadPage::downloaded(bool ok)
{
    const auto &texts = m_context.texts;
    if (!ok) {
        if (m_download->cancelled())
            showFailure(texts.DownloadCancelled);
        else if (m_download->failedFile().isEmpty())
            showFailure(texts.FailedDownload);
        else if (m_download->transferFailure().isEmpty())
            showFailure(texts.FailedDownload + u'\n' + texts.FileNotAsAnnounced.arg(m_download->failedFile()));
        else
            showFailure(texts.FailedDownload + u'\n'
                        + texts.CannotFetchFile.arg(m_download->failedFile(), m_download->transferFailure().text()));
        return;
    }
    const WebUpdate &update = m_context.update;
    const auto trial = [this, &update](const QString &folder, const QStringList &staged) {
        return TryStagedRelease(*m_trial, folder, staged, update.trialPrograms(), update.trialBoundMilliseconds());
    };
    const InstallProblem problem = StageRelease(update.installFolder(), update.control()->version.toString(),
                                                update.control()->files, m_download->contents(), update.releaseFiles(),
                                                trial);
    if (problem) {
        showFailure(InstallFailureText(problem, texts));
        return;
    }
    m_context.state.download = DownloadState::Installed;
    QTimer::singleShot(0, wizard(), &QWizard::next);
}

void DownloadPage::showFailure(const QString &message)
{
    m_context.state.download = DownloadState::Failed;
    m_message->setText(message);
    // A long cause makes the page, and with it the wizard, taller, rather
    // than the layout cutting lines off at its top and bottom.
    m_message->setMinimumHeight(m_message->heightForWidth(m_message->width()));
    emit completeChanged();
}

DonePage::DonePage(const WebUpdateWizardContext &context)
    : WebUpdateWizardPage(context, WizardPage::Done, QStringLiteral("DonePage"))
{
    addLabel(this, QStringLiteral("complete"), context.texts.UpdateComplete);
    addLabel(this, QStringLiteral("restartInfo"), lines(context.texts.RestartInfo));
    setButtonText(QWizard::FinishButton, context.texts.RestartButton);
}
