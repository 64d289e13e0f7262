// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateWizardPages.h"

#include "UpdateDownload.h"
#include "UpdateInstaller.h"
#include "UpdateLog.h"
#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWizard>

namespace {

// Builds the pages of the update wizard, fills them when they are shown and decides which page
// follows. The constructors lay out fixed widgets through the helpers below; what depends on the
// update is read from the shared UpdateWizardContext in initializePage. CheckPage runs the check,
// whose outcome stays in the WebUpdate, and FirstPageAfterCheck turns it into the next page. The
// later pages dereference update.control(), so they rely on a check that ended in NewVersion.
// DownloadPage hands the downloaded contents to the installer and then either moves on to DonePage
// or becomes the last page itself.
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
    // The caption gets an object name derived from the bar's: "currentProgress" is captioned by
    // "currentProgressLabel".
    addLabel(page, objectName + QStringLiteral("Label"), caption);
    auto *bar = new QProgressBar(page);
    bar->setObjectName(objectName);
    bar->setRange(0, 1000); // per mille: sizes may pass the range of int
    page->layout()->addWidget(bar);
    return bar;
}

void setPerMille(QProgressBar *bar, qint64 done, qint64 whole)
{
    // Multiplying first keeps the fraction that integer division would drop: 3,000,000 of
    // 4,000,000 bytes gives 750, where dividing first gives 0. An empty whole counts as done,
    // which also avoids dividing by zero.
    bar->setValue(whole > 0 ? int(done * 1000 / whole) : 1000);
}

// Texts written with CR LF line ends show as lines of a label.
QString lines(QString text)
{
    // The pairs must go first; replacing single CRs first would turn each CR LF into two line
    // breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Must run before any addLabel or addProgressBar on the page, since both add to page->layout(),
// which is null until the layout is made here. The layout installs itself on the page, which then
// owns it.
void startPage(QWizardPage *page, const QString &objectName)
{
    page->setObjectName(objectName);
    new QVBoxLayout(page);
}

bool hasText(const QMap<QString, AnnouncedFile> &texts, const WebUpdate &update)
{
    // The lookup uses the upper-case form, so an ID of "de" finds only a text stored under "DE".
    return texts.contains(update.LanguageID().toUpper());
}

} // namespace

QString CheckFailureText(const WebUpdate &update, const WebUpdateWizardLanguage &texts)
{
    switch (update.lastOutcome()) {
    case WebUpdate::Outcome::Cancelled: return texts.CheckCancelled;
    case WebUpdate::Outcome::NoModule: return texts.NoNetworkModule.arg(update.lastCause());
    case WebUpdate::Outcome::NoKey: return texts.NoTrustedKey;
    // CheckPage handles NewVersion, UpToDate and NoFiles before it calls this function; given one
    // of them, this branch would report a failed connection.
    default: return texts.CannotConnect + u'\n' + texts.NoUpdateOnServer;
    }
}

// Gives three lines: the general failure, the cause with the file it concerns, and the note that
// nothing was installed. Kind::None gives an empty string. Where file and cause are both filled
// in, one arg call takes them together, so a "%2" inside a file name is not mistaken for a
// placeholder.
QString InstallFailureText(const InstallProblem &problem, const WebUpdateWizardLanguage &texts)
{
    using Kind = InstallProblem::Kind;
    QString cause;
    switch (problem.kind) {
    case Kind::None: return {};
    case Kind::NotAllowed:
    case Kind::NotRegularFile: cause = texts.FileNotReplaceable.arg(problem.file); break;
    case Kind::ModuleFails: cause = texts.ModuleDoesNotWork.arg(problem.file, problem.cause); break;
    case Kind::CannotWrite: cause = texts.CannotWriteFile.arg(problem.file, problem.cause); break;
    case Kind::CannotReplace: cause = texts.CannotReplaceFile.arg(problem.file, problem.cause); break;
    }
    return texts.FailedDownload + u'\n' + cause + u'\n' + texts.NothingInstalled;
}

int FirstPageAfterCheck(const WebUpdate &update)
{
    // To QWizard, -1 means that no page follows, so the check page then offers Finish (labelled
    // Exit) instead of Next. This test also has to come before control() is dereferenced below.
    if (update.lastOutcome() != WebUpdate::Outcome::NewVersion)
        return -1;
    if (hasText(update.control()->whatsNew, update))
        return WhatsNewPageId;
    if (hasText(update.control()->licence, update))
        return LicencePageId;
    return ComponentsPageId;
}

WelcomePage::WelcomePage(const UpdateWizardContext &context)
{
    startPage(this, QStringLiteral("WelcomePage"));
    addLabel(this, QStringLiteral("welcome"), context.texts.Welcome);
    setButtonText(QWizard::NextButton, context.texts.StartButton);
}

CheckPage::CheckPage(const UpdateWizardContext &context)
    : m_context(context)
{
    startPage(this, QStringLiteral("CheckPage"));
    m_message = addLabel(this, QStringLiteral("message"));
    m_versions = addLabel(this, QStringLiteral("versions"));
    setButtonText(QWizard::NextButton, context.texts.GetUpdateButton);
    setButtonText(QWizard::FinishButton, context.texts.ExitButton);
}

// Runs the check each time the page is initialized and shows its answer. The return value of
// NewVersionAvailable is not used; lastOutcome tells the cases apart, and nextId later reads the
// same stored outcome.
void CheckPage::initializePage()
{
    WebUpdate &update = m_context.update;
    const auto &texts = m_context.texts;
    // Both labels are emptied before the check, so that an earlier answer does not stand there
    // while a new one is awaited, and so that versions stays empty unless a new version is found.
    m_message->clear();
    m_versions->clear();
    update.NewVersionAvailable();
    switch (update.lastOutcome()) {
    case WebUpdate::Outcome::NewVersion: {
        m_message->setText(texts.NewVersionFound);
        const QDateTime published = update.control()->published;
        // Gives two lines, for instance "Current version: 1.0" and "New version: 1.1 (date time)".
        // Date and time are shown in the time zone that published carries; nothing is converted
        // here.
        m_versions->setText(QStringLiteral("%1: %2\n%3: %4 (%5 %6)")
                                .arg(texts.CurrentVersion, update.currentVersion(), texts.NewVersion,
                                     update.control()->version.toString(),
                                     texts.locale.toString(published.date(), QLocale::LongFormat),
                                     texts.locale.toString(published.time(), QLocale::ShortFormat)));
        break;
    }
    case WebUpdate::Outcome::UpToDate: m_message->setText(texts.NoNewVersionAvail); break;
    case WebUpdate::Outcome::NoFiles: m_message->setText(texts.NoFilesFound); break;
    default: m_message->setText(CheckFailureText(update, texts));
    }
    emit completeChanged(); // the way on depends on the answer
}

int CheckPage::nextId() const
{
    return FirstPageAfterCheck(m_context.update);
}

// One class serves two pages. Only the licence page makes the radio buttons, so m_accept stays
// null on the what's-new page, and isComplete relies on that.
TextPage::TextPage(const UpdateWizardContext &context, bool licence)
    : m_context(context)
    , m_licence(licence)
{
    const auto &texts = context.texts;
    startPage(this, licence ? QStringLiteral("LicencePage") : QStringLiteral("WhatsNewPage"));
    addLabel(this, QStringLiteral("heading"), licence ? texts.License : texts.WhatsNew);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("text"));
    // With this policy the context menu consists of the widget's own actions, so it holds the
    // entry added below instead of the browser's standard menu.
    m_text->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *open = new QAction(licence ? texts.LicensePopup : texts.WhatsNewPopup, m_text);
    open->setObjectName(licence ? QStringLiteral("LicensePopup") : QStringLiteral("WhatsNewPopup"));
    connect(open, &QAction::triggered, this, [this, open] { openInViewer(open); });
    m_text->addAction(open);
    layout()->addWidget(m_text);
    if (licence) {
        m_accept = new QRadioButton(texts.AcceptLicense, this);
        m_accept->setObjectName(QStringLiteral("AcceptLicense"));
        auto *refuse = new QRadioButton(texts.NotAcceptLicense, this);
        refuse->setObjectName(QStringLiteral("NotAcceptLicense"));
        // Refusal is preselected, so accepting takes a deliberate choice. The two buttons exclude
        // each other because they share a parent.
        refuse->setChecked(true);
        layout()->addWidget(m_accept);
        layout()->addWidget(refuse);
        // Switching either way emits toggled on m_accept, and the wizard then asks isComplete
        // again and updates Next.
        connect(m_accept, &QRadioButton::toggled, this, &TextPage::completeChanged);
    }
    setButtonText(QWizard::NextButton, texts.NextButton);
}

void TextPage::initializePage()
{
    WebUpdate &update = m_context.update;
    const auto text = m_licence ? update.fetchLicence() : update.fetchWhatsNew();
    // A text that could not be fetched leaves m_loaded false, which keeps Next disabled: the user
    // cannot pass a licence that was never shown. In that case the text area holds the reason
    // instead. Both go in as plain text, so markup in them appears as characters.
    m_loaded = text.has_value();
    if (m_loaded)
        m_text->setPlainText(*text);
    else
        m_text->setPlainText(update.lastFetchCancelled() ? m_context.texts.DownloadCancelled
                                                         : m_context.texts.FailedDownload);
    emit completeChanged();
}

bool TextPage::isComplete() const
{
    // The what's-new page needs only a loaded text; the licence page needs the accepting button
    // checked as well.
    return m_loaded && (!m_accept || m_accept->isChecked());
}

int TextPage::nextId() const
{
    // The m_licence test keeps the licence page from naming itself as its own successor.
    if (!m_licence && hasText(m_context.update.control()->licence, m_context.update))
        return LicencePageId;
    return ComponentsPageId;
}

void TextPage::openInViewer(QAction *entry)
{
    // The viewer reads the file after we return; it is removed with the
    // wizard (the page owns it).
    auto *file = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("quillora-update-XXXXXX.txt")), this);
    // The steps stop at the first failure. The flush matters because the file stays open here, and
    // another program sees only what has left the buffer. An empty text writes 0 bytes and still
    // counts as written.
    const bool written = file->open() && file->write(m_text->toPlainText().toUtf8()) >= 0 && file->flush();
    if (written && QDesktopServices::openUrl(QUrl::fromLocalFile(file->fileName())))
        return;
    // The file's error string is added only when writing failed; after a good write it was the
    // desktop that could not open the file.
    qCWarning(lcWebUpdate).noquote() << "no program could show" << file->fileName()
                                     << (written ? QString() : QStringLiteral("- ") + file->errorString());
    delete file;
    entry->setText(m_context.texts.NoTextViewer);
    // The entry stays disabled from here on, as nothing in this class enables it again.
    entry->setEnabled(false);
}

ComponentsPage::ComponentsPage(const UpdateWizardContext &context)
    : m_context(context)
{
    startPage(this, QStringLiteral("ComponentsPage"));
    addLabel(this, QStringLiteral("heading"), context.texts.ComponentsAvail);
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("components"));
    layout()->addWidget(list);
    setButtonText(QWizard::NextButton, context.texts.NextButton);
}

void ComponentsPage::initializePage()
{
    // The list is found by the object name given in the constructor, so the two strings must stay
    // the same; otherwise the pointer is null. Clearing it keeps entries from doubling when the
    // user goes back and comes here again.
    auto *list = findChild<QListWidget *>(QStringLiteral("components"));
    list->clear();
    for (const AnnouncedFile &file : m_context.update.control()->files)
        list->addItem(QStringLiteral("%1 (%2)").arg(file.name, m_context.texts.locale.formattedDataSize(file.size)));
}

DownloadPage::DownloadPage(const UpdateWizardContext &context)
    : m_context(context)
{
    const auto &texts = context.texts;
    startPage(this, QStringLiteral("DownloadPage"));
    addLabel(this, QStringLiteral("heading"), texts.DownloadingFiles);
    m_file = addLabel(this, QStringLiteral("file"));
    m_current = addProgressBar(this, QStringLiteral("currentProgress"), texts.CurrentProgress);
    m_total = addProgressBar(this, QStringLiteral("totalProgress"), texts.TotalProgress);
    m_message = addLabel(this, QStringLiteral("message"));
    setButtonText(QWizard::FinishButton, texts.ExitButton);
}

void DownloadPage::initializePage()
{
    // Undoes what an earlier failure left behind, so that the page can run again: the flags, the
    // final-page mark, the message and the bars.
    m_installed = m_failed = false;
    setFinalPage(false);
    m_message->clear();
    m_current->setValue(0);
    m_total->setValue(0);
    // Deleting the previous download also drops its connections, so it can no longer report to
    // this page.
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
    // Has to follow the connections, since start can emit finished(false) before it returns, when
    // there are no files to fetch.
    m_download->start();
}

bool DownloadPage::isRunning() const
{
    // Also true before the page was ever initialized, as both flags start out false, so the answer
    // means something only while this page is the current one.
    return !m_installed && !m_failed;
}

void DownloadPage::cancel()
{
    // Requires that initializePage has run, since m_download is null before. A running download
    // emits finished(false) within this call, so downloaded has shown the message by the time it
    // returns; a download that has ended ignores it.
    m_download->cancel();
}

void DownloadPage::downloaded(bool ok)
{
    const auto &texts = m_context.texts;
    if (!ok) {
        // The order of the tests matters: a cancelled download names no failed file either, so it
        // would otherwise be shown as a plain failure. A failed file without a transfer error did
        // arrive but did not match its announcement.
        if (m_download->cancelled())
            showFailure(texts.DownloadCancelled);
        else if (m_download->failedFile().isEmpty())
            showFailure(texts.FailedDownload);
        else if (m_download->transferError().isEmpty())
            showFailure(texts.FailedDownload + u'\n' + texts.FileNotAsAnnounced.arg(m_download->failedFile()));
        else
            showFailure(texts.FailedDownload + u'\n'
                        + texts.CannotFetchFile.arg(m_download->failedFile(), m_download->transferError()));
        return;
    }
    const WebUpdate &update = m_context.update;
    // The download collects contents in the order of the announced files, so entry n of one list
    // belongs to entry n of the other.
    const InstallProblem problem = InstallUpdateFiles(update.installFolder(), update.control()->files,
                                                      m_download->contents(), update.releaseFiles(),
                                                      update.fileCheck());
    if (problem) {
        showFailure(InstallFailureText(problem, texts));
        return;
    }
    m_installed = true;
    // Going through the event loop lets the download's finished signal return before the page
    // changes. QWizard::next does not ask isComplete, so it works although the page never reports
    // itself complete after a success.
    QTimer::singleShot(0, wizard(), &QWizard::next);
}

void DownloadPage::showFailure(const QString &message)
{
    // Must be set first: nextId and isComplete read it when the calls below make the wizard update
    // its buttons.
    m_failed = true;
    setFinalPage(true);
    m_message->setText(message);
    emit completeChanged();
}

bool DownloadPage::isComplete() const
{
    // Only a failure is left by a button (Exit); an installation moves on
    // by itself.
    return m_failed;
}

DonePage::DonePage(const UpdateWizardContext &context)
{
    startPage(this, QStringLiteral("DonePage"));
    addLabel(this, QStringLiteral("complete"), context.texts.UpdateComplete);
    addLabel(this, QStringLiteral("restartInfo"), lines(context.texts.RestartInfo));
    // Restart is the wizard's Finish button and accepts the dialog just as Exit does on other
    // pages; restartChosen tells them apart by the current page.
    setButtonText(QWizard::FinishButton, context.texts.RestartButton);
    setFinalPage(true);
}
