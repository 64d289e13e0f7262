// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Signs releases for the update server.
//
//   quillora-sign keygen SECRET-KEY-FILE PUBLIC-KEY-FILE
//       makes a key pair; prints the public key for UpdatePublicKey
//   quillora-sign sign SECRET-KEY-FILE FILE...
//       writes FILE.sig beside each file (128 hexadecimal digits)
//   quillora-sign publish [--serial N] [--valid-days N] [--channel NAME]
//                         SECRET-KEY-FILE FOLDER VERSION [DATE TIME]
//       writes FOLDER/TestWU.INF and its signature TestWU.INF.sig for the
//       files of FOLDER; whatsnewXX.txt and eulaXX.txt (XX a language code)
//       become the what's-new and licence texts, the program's own files
//       are installed. A folder holding anything else (user data, a key) is
//       refused. DATE and TIME as dd/mm/yyyy and hh:nn, default now. The
//       serial defaults to the seconds since 1970 (UTC), so that each
//       publication outranks the ones before; the control file expires
//       after 30 days unless told otherwise (at most 365: installations
//       refuse a control file valid for longer); the channel is "stable".
//
// Key files hold hexadecimal text; the secret one is readable by its owner
// alone.

#include "ControlFile.h"
#include "Ed25519.h"
#include "ReleaseFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <stdexcept>

namespace {

const QString ControlFileName = QStringLiteral("TestWU.INF");

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || (permissions && !file.setPermissions(permissions))
        || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

QByteArray readSecretKey(const QString &path)
{
    const QByteArray key = QByteArray::fromHex(readFile(path).trimmed());
    if (key.size() != Ed25519::SecretKeySize)
        fail(QStringLiteral("%1 holds no secret key").arg(path));
    return key;
}

QByteArray signatureText(const QByteArray &bytes, const QByteArray &secretKey)
{
    return Ed25519::sign(bytes, secretKey).toHex() + '\n';
}

int keygen(const QStringList &args, QTextStream &out)
{
    if (QFile::exists(args[0]))
        fail(QStringLiteral("%1 exists; a secret key is never overwritten").arg(args[0]));
    const Ed25519::KeyPair pair = Ed25519::generate();
    if (pair.secretKey.isEmpty())
        fail(QStringLiteral("no key could be made"));
    writeFile(args[0], pair.secretKey.toHex() + '\n', QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFile(args[1], pair.publicKey.toHex() + '\n');
    out << "UpdatePublicKey=" << pair.publicKey.toHex() << '\n';
    return 0;
}

int sign(const QStringList &args)
{
    const QByteArray secretKey = readSecretKey(args[0]);
    for (const QString &path : args.mid(1))
        writeFile(path + QStringLiteral(".sig"), signatureText(readFile(path), secretKey));
    return 0;
}

AnnouncedFile announce(const QDir &folder, const QString &name, const QByteArray &secretKey)
{
    const QByteArray bytes = readFile(folder.filePath(name));
    return {name, bytes.size(), Ed25519::sign(bytes, secretKey)};
}

QDateTime publishedAt(const QStringList &args)
{
    if (args.size() < 5)
        return QDateTime::currentDateTime();
    const QDateTime when(QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy")),
                         QTime::fromString(args[4], QStringLiteral("hh:mm")));
    if (!when.isValid())
        fail(QStringLiteral("the date and time must be written dd/mm/yyyy hh:nn"));
    return when;
}

quint64 wholeNumber(const QString &text, const QString &what, quint64 limit = 999'999'999'999'999'999ULL)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    if (!ok || value > limit)
        fail(QStringLiteral("%1 must be a whole number up to %2, not \"%3\"").arg(what).arg(limit).arg(text));
    return value;
}

// A release folder holds the program's own files and the texts, and
// nothing else: whatever else lies there would be signed and shipped to
// every installation (a copy of a user's data, or the secret key itself).
void refuseForeignEntries(const QDir &folder, const QByteArray &secretKey)
{
    static const QRegularExpression text(QStringLiteral("\\A(whatsnew|eula)[A-Z]{2}\\.txt\\z"));
    const QStringList ours = ReleaseFileNames();
    QStringList foreign;
    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == ControlFileName || name == ControlFileName + QStringLiteral(".sig"))
            continue;
        if (!entry.isFile() || entry.isSymLink() || (!ours.contains(name) && !text.match(name).hasMatch()))
            foreign << name;
        else if (readFile(entry.filePath()).trimmed().toLower() == secretKey.toHex())
            fail(QStringLiteral("%1 holds the secret key; nothing was published").arg(entry.filePath()));
    }
    if (!foreign.isEmpty())
        fail(QStringLiteral("%1 holds %2, which no release may contain; a release holds only %3 and "
                            "whatsnewXX.txt or eulaXX.txt. Nothing was published.")
                 .arg(folder.path(), foreign.join(QStringLiteral(", ")), ours.join(QStringLiteral(", "))));
}

struct PublishOptions
{
    quint64 serial;
    qint64 validDays;
    QString channel;
};

int publish(const QStringList &args, const PublishOptions &options)
{
    const QByteArray secretKey = readSecretKey(args[0]);
    const QDir folder(args[1]);
    if (!folder.exists())
        fail(QStringLiteral("%1 is not a folder").arg(args[1]));
    const auto version = UpdateVersion::parse(args[2]);
    if (!version)
        fail(QStringLiteral("%1 is not a version like 1.0.0.59").arg(args[2]));
    refuseForeignEntries(folder, secretKey);
    ControlFile control;
    control.version = *version;
    control.published = publishedAt(args);
    control.product = ReleaseProduct;
    control.channel = options.channel;
    control.serial = options.serial;
    control.signedAt = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    control.expires = control.signedAt.addDays(options.validDays);
    static const QRegularExpression text(QStringLiteral("\\A(whatsnew|eula)([A-Z]{2})\\.txt\\z"));
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name == ControlFileName || name == ControlFileName + QStringLiteral(".sig"))
            continue;
        const auto match = text.match(name);
        if (!match.hasMatch())
            control.files << announce(folder, name, secretKey);
        else
            (match.captured(1) == u"eula" ? control.licence : control.whatsNew)
                .insert(match.captured(2), announce(folder, name, secretKey));
    }
    const QByteArray bytes = control.toBytes();
    if (const Result<ControlFile> described = ControlFile::parse(bytes); !described)
        fail(QStringLiteral("the release cannot be described: %1").arg(described.error().english()));
    writeFile(folder.filePath(ControlFileName), bytes);
    writeFile(folder.filePath(ControlFileName + QStringLiteral(".sig")), signatureText(bytes, secretKey));
    return 0;
}

int usage(QTextStream &err)
{
    err << "usage: quillora-sign keygen SECRET-KEY-FILE PUBLIC-KEY-FILE\n"
           "       quillora-sign sign SECRET-KEY-FILE FILE...\n"
           "       quillora-sign publish [--serial N] [--valid-days N] [--channel NAME]\n"
           "                             SECRET-KEY-FILE FOLDER VERSION [dd/mm/yyyy hh:nn]\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption serial(QStringLiteral("serial"), QString(), QStringLiteral("N"));
    const QCommandLineOption validDays(QStringLiteral("valid-days"), QString(), QStringLiteral("N"),
                                       QStringLiteral("30"));
    const QCommandLineOption channel(QStringLiteral("channel"), QString(), QStringLiteral("NAME"), ReleaseChannel);
    parser.addOptions({serial, validDays, channel});
    if (!parser.parse(app.arguments()))
        return usage(err);
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    try {
        if (command == u"keygen" && rest.size() == 2)
            return keygen(rest, out);
        if (command == u"sign" && rest.size() >= 2)
            return sign(rest);
        if (command == u"publish" && (rest.size() == 3 || rest.size() == 5)) {
            const PublishOptions options{
                parser.isSet(serial) ? wholeNumber(parser.value(serial), QStringLiteral("the serial"))
                                     : quint64(QDateTime::currentSecsSinceEpoch()),
                // Installations believe a control file for at most a year.
                qint64(wholeNumber(parser.value(validDays), QStringLiteral("--valid-days"), ControlFile::MaxValidDays)),
                parser.value(channel)};
            return publish(rest, options);
        }
    } catch (const std::exception &failure) {
        err << "quillora-sign: " << failure.what() << '\n';
        return 1;
    }
    return usage(err);
}
