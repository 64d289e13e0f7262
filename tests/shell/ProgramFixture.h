#pragma once

#include "ModalAnswerer.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class TDlgCollatz;

// A throw-away installation folder with the program's files.
class Installation
{
public:
    Installation();

    QString folder() const { return m_dir.path(); }
    QString path(const QString &suffix) const;

    // Installs collatz.dll: an empty table "numero", enciphered.
    void installDatabase();
    void write(const QString &suffix, const QByteArray &bytes) const;
    QByteArray read(const QString &suffix) const;
    QByteArray decipher(const QString &suffix) const;
    // Rows of table "numero" in a deciphered protected database.
    int rowsInProtectedDatabase() const;

private:
    QTemporaryDir m_dir;
};

// Calls act once with the program's main window, as soon as it is shown.
class MainWindowDriver : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowDriver(std::function<void(TDlgCollatz *)> act);
    bool acted = false;

private:
    std::function<void(TDlgCollatz *)> m_act;
    QTimer m_timer;
};
