// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Signs releases for the update server, and keeps its trust chain: root
// documents, the key list of release keys, the control file
// (kit/webupdate/CONTROL-FILE.md, "Trust" and "The signing tool").
//
//   quillora-sign keygen SECRET-KEY-FILE PUBLIC-KEY-FILE
//       makes a key pair; prints the public key for UpdatePublicKey
//   quillora-sign root [--threshold N] [--valid-days N] --sign SECRET... FOLDER PUBLIC...
//       writes the next root document FOLDER/root-N.txt and its signatures;
//       prints the settings of that root for quillora.conf
//   quillora-sign keys [--valid-days N] --sign SECRET... [--add PUBLIC]... [--revoke PUBLIC]...
//                      FOLDER [PUBLIC...]
//       writes the next key list FOLDER/TestWU.KEYS and its signatures
//   quillora-sign publish [--serial N] [--valid-days N] [--channel NAME]
//                         SECRET-KEY-FILE FOLDER VERSION [DATE TIME]
//       writes FOLDER/TestWU.INF and its signature TestWU.INF.sig for the
//       files of FOLDER; whatsnewXX.txt and eulaXX.txt (XX a language code)
//       become the what's-new and licence texts, the program's own files
//       are installed. A folder holding anything else (user data, a key) is
//       refused, and so is a key that the folder's key list does not name.
//       DATE and TIME as dd/mm/yyyy and hh:nn, default now. The serial
//       defaults to the seconds since 1970 (UTC), so that each publication
//       outranks the ones before; the control file expires after 30 days
//       unless told otherwise (at most 365: installations refuse a control
//       file valid for longer); the channel is "stable".
//   quillora-sign sign SECRET-KEY-FILE FILE...
//       writes FILE.sig beside each file, a signature of kind "file"
//
// Key files hold hexadecimal text; the secret one is readable by its owner
// alone. Every signature names what it signs (UpdateSignature).

#include "ControlFile.h"
#include "Ed25519.h"
#include "KeyDocument.h"
#include "ReleaseFiles.h"
#include "UpdateSignature.h"
#include "UtcZone.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

const QString ControlFileName = QStringLiteral("TestWU.INF");
const QString SignatureSuffix = QStringLiteral(".sig");
// A root document lives for years; renew it before it expires.
constexpr qint64 DefaultRootDays = 1825;
constexpr qint64 DefaultDays = 30;

// What the trust chain keeps on the server beside a release: signed, but
// never installed.
bool IsTrustFile(const QString &name)
{
    static const QRegularExpression trust(QStringLiteral("\\A(root-[0-9]{1,18}\\.txt|TestWU\\.KEYS)(\\.sig)?\\z"));
    return trust.match(name).hasMatch() || name == ControlFileName || name == ControlFileName + SignatureSuffix;
}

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

QByteArray readPublicKey(const QString &path)
{
    const QByteArray key = QByteArray::fromHex(readFile(path).trimmed());
    if (key.size() != Ed25519::PublicKeySize)
        fail(QStringLiteral("%1 holds no public key").arg(path));
    return key;
}

// A signature file of one line per secret key.
QByteArray signatureText(SignedKind kind, const QString &name, const QByteArray &bytes,
                         const QList<QByteArray> &secretKeys)
{
    QList<UpdateSignature::Line> lines;
    for (const QByteArray &secret : secretKeys)
        lines.append({Ed25519::publicKeyOf(secret), UpdateSignature::Sign(kind, name, bytes, secret)});
    return UpdateSignature::WriteLines(lines);
}

QDateTime now()
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), UtcZone());
}

// The newest root document of a folder, and the key list: what the next
// document must follow.
std::optional<KeyDocument> readDocument(const QDir &folder, KeyDocument::Kind kind, const QString &name)
{
    if (!folder.exists(name))
        return std::nullopt;
    const Result<KeyDocument> document = KeyDocument::parse(kind, readFile(folder.filePath(name)));
    if (!document)
        fail(QStringLiteral("%1 cannot be read: %2").arg(folder.filePath(name), document.error().english()));
    return *document;
}

std::optional<KeyDocument> newestRoot(const QDir &folder)
{
    static const QRegularExpression root(QStringLiteral("\\Aroot-([0-9]{1,18})\\.txt\\z"));
    quint64 newest = 0;
    for (const QString &name : folder.entryList(QDir::Files))
        if (const auto match = root.match(name); match.hasMatch())
            newest = std::max(newest, match.captured(1).toULongLong());
    return newest ? readDocument(folder, KeyDocument::Kind::Root, KeyDocument::RootFileName(newest)) : std::nullopt;
}

// Signs a new document with every secret key, refuses it unless a threshold
// of each root that must sign it did, and writes it with its signatures.
void writeSigned(const QDir &folder, const KeyDocument &document, const QList<QByteArray> &secretKeys,
                 const QList<const KeyDocument *> &mustSign)
{
    const QByteArray bytes = document.toBytes();
    if (const Result<KeyDocument> read = KeyDocument::parse(document.kind, bytes); !read)
        fail(QStringLiteral("%1 cannot be written: %2").arg(document.description(), read.error().english()));
    const QByteArray signatures = signatureText(document.signedKind(), document.fileName(), bytes, secretKeys);
    const auto lines = UpdateSignature::ReadLines(signatures);
    for (const KeyDocument *root : mustSign) {
        const auto signers = UpdateSignature::Signers(document.signedKind(), document.fileName(), bytes,
                                                      lines.valueOr({}), root->keys);
        if (signers.size() < root->threshold)
            fail(QStringLiteral("%1 would be signed by %2 of the keys of %3, and %4 are needed; nothing was written")
                     .arg(document.description())
                     .arg(signers.size())
                     .arg(root->description())
                     .arg(root->threshold));
    }
    writeFile(folder.filePath(document.fileName()), bytes);
    writeFile(folder.filePath(document.fileName() + SignatureSuffix), signatures);
}

QDir existingFolder(const QString &path)
{
    const QDir folder(path);
    if (!folder.exists())
        fail(QStringLiteral("%1 is not a folder").arg(path));
    return folder;
}

struct TrustOptions
{
    QList<QByteArray> signers; // secret keys
    qint64 validDays;
    int threshold;
    QList<QByteArray> added;
    QList<QByteArray> revoked;
};

int root(const QStringList &args, const TrustOptions &options, QTextStream &out)
{
    const QDir folder = existingFolder(args[0]);
    KeyDocument document;
    document.kind = KeyDocument::Kind::Root;
    document.product = ReleaseProduct;
    for (const QString &path : args.mid(1))
        document.keys << readPublicKey(path);
    document.threshold = options.threshold;
    if (document.threshold < 1 || document.threshold > document.keys.size())
        fail(QStringLiteral("--threshold must be a number from 1 to the number of keys"));
    const auto previous = newestRoot(folder);
    document.number = previous ? previous->number + 1 : 1;
    document.signedAt = now();
    document.expires = document.signedAt.addDays(options.validDays);
    // Root N+1 must carry a threshold of root N's signatures and of its own.
    QList<const KeyDocument *> mustSign{&document};
    if (previous)
        mustSign << &*previous;
    writeSigned(folder, document, options.signers, mustSign);
    QStringList keys;
    for (const QByteArray &key : std::as_const(document.keys))
        keys << QString::fromLatin1(key.toHex());
    out << "UpdateRootKeys=" << keys.join(u' ') << "\nUpdateRootThreshold=" << document.threshold
        << "\nUpdateRootNumber=" << document.number << '\n';
    return 0;
}

int keys(const QStringList &args, const TrustOptions &options)
{
    const QDir folder = existingFolder(args[0]);
    const auto rootDocument = newestRoot(folder);
    if (!rootDocument)
        fail(QStringLiteral("%1 holds no root document; make one with \"quillora-sign root\" first").arg(args[0]));
    const auto current = readDocument(folder, KeyDocument::Kind::Keys, KeyDocument::KeyListName);
    KeyDocument document;
    document.kind = KeyDocument::Kind::Keys;
    document.product = ReleaseProduct;
    for (const QString &path : args.mid(1))
        document.keys << readPublicKey(path);
    if (args.size() == 1 && current)
        document.keys = current->keys;
    for (const QByteArray &key : options.added)
        if (!document.keys.contains(key))
            document.keys << key;
    for (const QByteArray &key : options.revoked)
        if (!document.keys.removeOne(key))
            fail(QStringLiteral("the key %1 is not in the key list").arg(QString::fromLatin1(key.toHex())));
    if (document.keys.isEmpty())
        fail(QStringLiteral("a key list must name at least one release key"));
    document.number = current ? current->number + 1 : 1;
    document.signedAt = now();
    document.expires = document.signedAt.addDays(options.validDays);
    writeSigned(folder, document, options.signers, {&*rootDocument});
    return 0;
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
        writeFile(path + SignatureSuffix,
                  signatureText(SignedKind::File, QFileInfo(path).fileName(), readFile(path), {secretKey}));
    return 0;
}

AnnouncedFile announce(const QDir &folder, const QString &name, SignedKind kind, const QByteArray &secretKey)
{
    const QByteArray bytes = readFile(folder.filePath(name));
    return {name, bytes.size(), UpdateSignature::Sign(kind, name, bytes, secretKey), kind};
}

// An installation takes a control file only from a key of the key list.
void requireListed(const QDir &folder, const QByteArray &secretKey)
{
    const auto list = readDocument(folder, KeyDocument::Kind::Keys, KeyDocument::KeyListName);
    if (!list)
        fail(QStringLiteral("%1 holds no key list; make one with \"quillora-sign keys\" first").arg(folder.path()));
    if (!list->keys.contains(Ed25519::publicKeyOf(secretKey)))
        fail(QStringLiteral("the key list of %1 does not name this release key; nothing was published")
                 .arg(folder.path()));
    if (const Result<> current = list->checkNotExpired(QDateTime::currentDateTimeUtc()); !current)
        fail(QStringLiteral("%1; renew it with \"quillora-sign keys\"").arg(current.error().english()));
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
        if (!entry.isFile() || entry.isSymLink()
            || (!ours.contains(name) && !text.match(name).hasMatch() && !IsTrustFile(name)))
            foreign << name;
        else if (readFile(entry.filePath()).trimmed().toLower() == secretKey.toHex())
            fail(QStringLiteral("%1 holds the secret key; nothing was published").arg(entry.filePath()));
    }
    if (!foreign.isEmpty())
        fail(QStringLiteral(
                 "%1 holds %2, which no release may contain; a release holds only %3 and "
                 "whatsnewXX.txt or eulaXX.txt, beside the root documents and the key list. Nothing was published.")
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
    requireListed(folder, secretKey);
    ControlFile control;
    control.version = *version;
    control.published = publishedAt(args);
    control.product = ReleaseProduct;
    control.channel = options.channel;
    control.serial = options.serial;
    control.signedAt = now();
    control.expires = control.signedAt.addDays(options.validDays);
    static const QRegularExpression text(QStringLiteral("\\A(whatsnew|eula)([A-Z]{2})\\.txt\\z"));
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        if (IsTrustFile(name))
            continue;
        const auto match = text.match(name);
        const bool licence = match.captured(1) == u"eula";
        if (!match.hasMatch())
            control.files << announce(folder, name, SignedKind::File, secretKey);
        else
            (licence ? control.licence : control.whatsNew)
                .insert(match.captured(2),
                        announce(folder, name, licence ? SignedKind::Eula : SignedKind::WhatsNew, secretKey));
    }
    const QByteArray bytes = control.toBytes();
    if (const Result<ControlFile> described = ControlFile::parse(bytes); !described)
        fail(QStringLiteral("the release cannot be described: %1").arg(described.error().english()));
    writeFile(folder.filePath(ControlFileName), bytes);
    writeFile(folder.filePath(ControlFileName + SignatureSuffix),
              signatureText(SignedKind::Control, ControlFileName, bytes, {secretKey}));
    return 0;
}

int usage(QTextStream &err)
{
    err << "usage: quillora-sign keygen SECRET-KEY-FILE PUBLIC-KEY-FILE\n"
           "       quillora-sign root [--threshold N] [--valid-days N] --sign SECRET-KEY-FILE... FOLDER "
           "PUBLIC-KEY-FILE...\n"
           "       quillora-sign keys [--valid-days N] --sign SECRET-KEY-FILE... [--add PUBLIC-KEY-FILE]...\n"
           "                          [--revoke PUBLIC-KEY-FILE]... FOLDER [PUBLIC-KEY-FILE...]\n"
           "       quillora-sign publish [--serial N] [--valid-days N] [--channel NAME]\n"
           "                             SECRET-KEY-FILE FOLDER VERSION [dd/mm/yyyy hh:nn]\n"
           "       quillora-sign sign SECRET-KEY-FILE FILE...\n";
    return 2;
}

QList<QByteArray> readKeys(const QStringList &paths, QByteArray (*read)(const QString &))
{
    QList<QByteArray> keys;
    for (const QString &path : paths)
        keys << read(path);
    return keys;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption serial(QStringLiteral("serial"), QString(), QStringLiteral("N"));
    const QCommandLineOption validDays(QStringLiteral("valid-days"), QString(), QStringLiteral("N"));
    const QCommandLineOption channel(QStringLiteral("channel"), QString(), QStringLiteral("NAME"), ReleaseChannel);
    const QCommandLineOption threshold(QStringLiteral("threshold"), QString(), QStringLiteral("N"),
                                       QStringLiteral("1"));
    const QCommandLineOption signer(QStringLiteral("sign"), QString(), QStringLiteral("SECRET-KEY-FILE"));
    const QCommandLineOption add(QStringLiteral("add"), QString(), QStringLiteral("PUBLIC-KEY-FILE"));
    const QCommandLineOption revoke(QStringLiteral("revoke"), QString(), QStringLiteral("PUBLIC-KEY-FILE"));
    parser.addOptions({serial, validDays, channel, threshold, signer, add, revoke});
    if (!parser.parse(app.arguments()))
        return usage(err);
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    try {
        // Installations believe a control file or key list for at most a year.
        const auto days = [&](qint64 byDefault, quint64 limit) {
            return parser.isSet(validDays)
                ? qint64(wholeNumber(parser.value(validDays), QStringLiteral("--valid-days"), limit))
                : byDefault;
        };
        const auto trustOptions = [&](qint64 validFor) {
            return TrustOptions{
                readKeys(parser.values(signer), readSecretKey), validFor,
                int(wholeNumber(parser.value(threshold), QStringLiteral("--threshold"), KeyDocument::MaxKeys)),
                readKeys(parser.values(add), readPublicKey), readKeys(parser.values(revoke), readPublicKey)};
        };
        if (command == u"keygen" && rest.size() == 2)
            return keygen(rest, out);
        if (command == u"sign" && rest.size() >= 2)
            return sign(rest);
        if (command == u"root" && rest.size() >= 2 && parser.isSet(signer))
            return root(rest, trustOptions(days(DefaultRootDays, 999'999'999)), out);
        if (command == u"keys" && rest.size() >= 1 && parser.isSet(signer))
            return keys(rest, trustOptions(days(DefaultDays, KeyDocument::MaxKeyListDays)));
        if (command == u"publish" && (rest.size() == 3 || rest.size() == 5)) {
            const PublishOptions options{parser.isSet(serial)
                                             ? wholeNumber(parser.value(serial), QStringLiteral("the serial"))
                                             : quint64(QDateTime::currentSecsSinceEpoch()),
                                         days(DefaultDays, ControlFile::MaxValidDays), parser.value(channel)};
            return publish(rest, options);
        }
    } catch (const std::exception &failure) {
        err << "quillora-sign: " << failure.what() << '\n';
        return 1;
    }
    return usage(err);
}
