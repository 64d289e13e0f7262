// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateFixture.h"

#include "UpdateSignature.h"
#include "UtcZone.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QWizard>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString Release::signTool()
{
    return QStringLiteral(QUILLORA_SIGN_TOOL);
}

Release::Release()
{
    makeKey(QStringLiteral("root"));
    makeKey(QStringLiteral("release"));
    if (!runTool({QStringLiteral("root"), QStringLiteral("--sign"), secretKeyFile(QStringLiteral("root")), folder(),
                  publicKeyFile(QStringLiteral("root"))})
        || !runTool({QStringLiteral("keys"), QStringLiteral("--sign"), secretKeyFile(QStringLiteral("root")), folder(),
                     publicKeyFile(QStringLiteral("release"))}))
        qFatal("the signing tool could not make the trust chain: %s", qPrintable(m_lastError));
    m_rootKey = publicKeyOf(QStringLiteral("root"));
    m_releaseKey = publicKeyOf(QStringLiteral("release"));
    m_releaseSecretKey = secretKeyOf(QStringLiteral("release"));
}

QString Release::secretKeyFile(const QString &name) const
{
    return m_keys.filePath(name + QStringLiteral(".key"));
}

QString Release::publicKeyFile(const QString &name) const
{
    return m_keys.filePath(name + QStringLiteral(".pub"));
}

QByteArray Release::secretKeyOf(const QString &name) const
{
    return QByteArray::fromHex(readFile(secretKeyFile(name)).trimmed());
}

QByteArray Release::publicKeyOf(const QString &name) const
{
    return QByteArray::fromHex(readFile(publicKeyFile(name)).trimmed());
}

void Release::makeKey(const QString &name) const
{
    if (!runTool({QStringLiteral("keygen"), secretKeyFile(name), publicKeyFile(name)}))
        qFatal("the signing tool could not make a key pair: %s", qPrintable(m_lastError));
}

bool Release::runTool(const QStringList &args) const
{
    QProcess tool;
    tool.start(signTool(), args);
    const bool finished = tool.waitForFinished(30000);
    m_lastError = QString::fromUtf8(tool.readAllStandardError());
    return finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void Release::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(QDir(folder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the release");
}

QByteArray Release::read(const QString &name) const
{
    return readFile(QDir(folder()).filePath(name));
}

bool Release::publish(const QString &version, const QStringList &options, const QString &key) const
{
    return runTool(
        QStringList{QStringLiteral("publish")} + options
        + QStringList{secretKeyFile(key), folder(), version, QStringLiteral("16/12/2026"), QStringLiteral("09:30")});
}

QByteArray Release::updateSection(const QString &version, quint64 serial, const QString &expires,
                                  const QString &product, const QString &channel)
{
    // Signed thirty days before it expires, as the signing tool does.
    const QDateTime expiry = expires.isEmpty()
        ? QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), UtcZone()).addDays(30)
        : QDateTime::fromString(expires, Qt::ISODate);
    return QStringLiteral("[update]\nproduct=%1\nchannel=%2\nserial=%3\nsigned=%4\nexpires=%5\nversion=%6\n"
                          "date=16/12/2026\ntime=09:30\n")
        .arg(product, channel)
        .arg(serial)
        .arg(expiry.addDays(-30).toUTC().toString(Qt::ISODate), expiry.toUTC().toString(Qt::ISODate), version)
        .toUtf8();
}

QByteArray Release::sign(SignedKind kind, const QString &name, const QByteArray &bytes) const
{
    return UpdateSignature::Sign(kind, name, bytes, m_releaseSecretKey);
}

void Release::writeSigned(const KeyDocument &document, const QStringList &signers) const
{
    const QByteArray bytes = document.toBytes();
    QList<UpdateSignature::Line> lines;
    for (const QString &name : signers)
        lines.append({publicKeyOf(name),
                      UpdateSignature::Sign(document.signedKind(), document.fileName(), bytes, secretKeyOf(name))});
    write(document.fileName(), bytes);
    write(document.fileName() + QStringLiteral(".sig"), UpdateSignature::WriteLines(lines));
}

void Release::writeSignedControlFile(const QByteArray &text) const
{
    write(QStringLiteral("TestWU.INF"), text);
    write(QStringLiteral("TestWU.INF.sig"),
          UpdateSignature::WriteLines({{m_releaseKey, sign(SignedKind::Control, QStringLiteral("TestWU.INF"), text)}}));
}

QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        files[name] = entry.isSymLink() ? "-> " + entry.symLinkTarget().toUtf8() : readFile(entry.filePath());
    }
    return files;
}

WizardDriver::WizardDriver()
{
    connect(&m_timer, &QTimer::timeout, this, &WizardDriver::step);
    m_timer.start(20);
}

void WizardDriver::step()
{
    // Pressing a button can run a check in a local event loop; this timer
    // fires inside it and must not press again.
    auto *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget());
    if (m_busy || !wizard || !wizard->currentPage())
        return;
    if (wizard != m_wizard) {
        // Pages may pass by quicker than this timer fires.
        m_wizard = wizard;
        pages << wizard->currentPage()->objectName();
        connect(wizard, &QWizard::currentIdChanged, this, [this, wizard](int id) {
            if (id != -1)
                pages << wizard->page(id)->objectName();
        });
    }
    QWizardPage *page = wizard->currentPage();
    QStringList shown;
    for (int which = QWizard::BackButton; which <= QWizard::CancelButton; ++which)
        if (QAbstractButton *button = wizard->button(QWizard::WizardButton(which)); button->isVisible())
            shown << button->text();
    shownButtons[page->objectName()
                 + (page->isComplete() && page->objectName() == u"DownloadPage" ? QStringLiteral(" done")
                                                                                : QString())] = shown;
    if (auto *message = page->findChild<QLabel *>(QStringLiteral("message")))
        messages[page->objectName()] = message->text();
    lastPage.clear();
    for (auto *label : page->findChildren<QLabel *>())
        lastPage[label->objectName()] = label->text();

    if (auto *accept = page->findChild<QRadioButton *>(QStringLiteral("AcceptLicense")); accept && acceptLicence)
        accept->setChecked(true);
    const bool downloading = page->objectName() == u"DownloadPage" && wizard->button(QWizard::CancelButton)->isEnabled()
        && !page->isComplete();
    if (cancelDownload && downloading) {
        press(wizard, QWizard::CancelButton);
        cancelDownload = false;
        return;
    }
    for (int which : {QWizard::FinishButton, QWizard::NextButton}) {
        QAbstractButton *button = wizard->button(QWizard::WizardButton(which));
        if (button->isVisible() && button->isEnabled()) {
            press(wizard, which);
            return;
        }
    }
    if (page->objectName() == u"LicencePage" && !acceptLicence)
        press(wizard, QWizard::CancelButton);
}

void WizardDriver::press(QWizard *wizard, int which)
{
    QAbstractButton *button = wizard->button(QWizard::WizardButton(which));
    pressed << button->text();
    m_busy = true;
    button->click();
    m_busy = false;
}
