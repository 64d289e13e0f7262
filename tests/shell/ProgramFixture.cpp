// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramFixture.h"

#include "CipherFile.h"
#include "EmptyDatabase.h"
#include "InstallationSettings.h"
#include "ResultCheck.h"
#include "uDlgCollatz.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

Installation::Installation(const QString &subfolder)
    : m_folder(subfolder.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(subfolder))
{
    QDir().mkpath(m_folder);
}

QString Installation::path(const QString &suffix) const
{
    return QDir(m_folder).filePath(suffix);
}

void Installation::installSettings(const QByteArray &plain)
{
    write(QStringLiteral("plain.ini"), plain);
    QVERIFY_OK(CipherFile(path(QStringLiteral("plain.ini")), path(QStringLiteral("collatz.ini")),
                          InstallationSettings::DefaultCipherPassword, true));
    QFile::remove(path(QStringLiteral("plain.ini")));
}

QStringList Installation::entries() const
{
    return QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void Installation::installDatabase()
{
    const QString plain = path(QStringLiteral("plain.db"));
    QFile::remove(plain);
    QVERIFY_OK(CreateEmptyDatabase(plain));
    QVERIFY_OK(
        CipherFile(plain, path(QStringLiteral("collatz.dll")), InstallationSettings::DefaultCipherPassword, true));
    QFile::remove(plain);
}

void Installation::write(const QString &suffix, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path(suffix)).absolutePath());
    QFile file(path(suffix));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Installation::read(const QString &suffix) const
{
    QFile file(path(suffix));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Installation::decipher(const QString &suffix) const
{
    const QString plain = path(QStringLiteral("deciphered"));
    CipherFile(path(suffix), plain, InstallationSettings::DefaultCipherPassword, false).orThrow();
    QFile file(plain);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

int Installation::rowsInProtectedDatabase() const
{
    const QString plain = path(QStringLiteral("check.db"));
    CipherFile(path(QStringLiteral("collatz.dll")), plain, InstallationSettings::DefaultCipherPassword, false)
        .orThrow();
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(plain);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT count(*) FROM numero")) && query.next())
                rows = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    QFile::remove(plain);
    return rows;
}

InstalledPrefix::InstalledPrefix(bool shipDatabase)
{
    QDir(root.folder()).mkpath(QStringLiteral("usr/bin"));
    QDir(root.folder()).mkpath(QStringLiteral("usr/share/quillora"));
    paths = AppPaths::ForProgram(root.path(QStringLiteral("usr/bin")));
    paths.appFolder = root.path(QStringLiteral("home/data/Quillora"));
    if (shipDatabase) // last: a failure here leaves the test, failed
        QVERIFY_OK(CreateEmptyDatabase(root.path(QStringLiteral("usr/share/quillora/collatz.db"))));
}

QStringList InstalledPrefix::userFiles() const
{
    return QDir(paths.appFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

MainWindowDriver::MainWindowDriver(std::function<void(TDlgCollatz *)> act)
    : m_act(std::move(act))
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (acted || QApplication::activeModalWidget())
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TDlgCollatz *>(widget);
            if (window && window->isVisible()) {
                acted = true;
                m_act(window);
                return;
            }
        }
    });
    m_timer.start(10);
}
