// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ControlFile.h"

#include "Ed25519.h"
#include "SafeFileName.h"
#include "SignedText.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString TimeFormat = QStringLiteral("hh:mm");

using SignedText::Fault;
using SignedText::Section;
using SignedText::Sections;

Result<qint64> readSize(const Section &section, qint64 limit)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,12}\\z"));
    const Result<QString> text = section.required(QStringLiteral("size"));
    if (!text)
        return Failure(text.error());
    if (!digits.match(*text).hasMatch() || text->toLongLong() > limit)
        return Fault(QStringLiteral("[%1] size is not a number of bytes up to %2").arg(section.name).arg(limit));
    return text->toLongLong();
}

Result<QByteArray> readSignature(const Section &section)
{
    const Result<QString> text = section.required(QStringLiteral("signature"));
    if (!text)
        return Failure(text.error());
    const QByteArray signature = Ed25519::SignatureFromHex(*text);
    if (signature.isEmpty())
        return Fault(QStringLiteral("[%1] signature is not %2 hexadecimal digits")
                         .arg(section.name)
                         .arg(2 * Ed25519::SignatureSize));
    return signature;
}

Result<AnnouncedFile> readFile(const Section &section, const QString &nameKey, qint64 sizeLimit, SignedKind kind)
{
    const Result<QString> name = section.required(nameKey);
    if (!name)
        return Failure(name.error());
    if (!IsSafeUpdateFileName(*name))
        return Fault(QStringLiteral("[%1] names a file that is not a plain file name").arg(section.name));
    const Result<qint64> size = readSize(section, sizeLimit);
    if (!size)
        return Failure(size.error());
    const Result<QByteArray> signature = readSignature(section);
    if (!signature)
        return Failure(signature.error());
    return AnnouncedFile{*name, *size, *signature, kind};
}

// The keys of [update] in the order they are checked, each one's failure
// the first that is reported.
Result<> readHeader(ControlFile &control, const Section &update)
{
    const Result<QString> versionText = update.required(QStringLiteral("version"));
    if (!versionText)
        return Failure(versionText.error());
    const auto version = UpdateVersion::parse(*versionText);
    if (!version)
        return Fault(QStringLiteral("[update] version is not a dotted version number"));
    control.version = *version;
    const Result<QString> dateText = update.required(QStringLiteral("date"));
    if (!dateText)
        return Failure(dateText.error());
    const Result<QString> timeText = update.required(QStringLiteral("time"));
    if (!timeText)
        return Failure(timeText.error());
    const QDate date = QDate::fromString(*dateText, DateFormat);
    const QTime time = QTime::fromString(*timeText, TimeFormat);
    if (!date.isValid() || !time.isValid())
        return Fault(QStringLiteral("[update] date or time is not in the form dd/mm/yyyy and hh:nn"));
    control.published = QDateTime(date, time);

    const Result<SignedText::Header> header = SignedText::ReadHeader(update, QStringLiteral("serial"));
    if (!header)
        return Failure(header.error());
    static const QRegularExpression word(QStringLiteral("\\A[A-Za-z0-9._-]{1,40}\\z"));
    const Result<QString> channel = update.required(QStringLiteral("channel"));
    if (!channel)
        return Failure(channel.error());
    for (auto [key, value] : {std::pair{"product", header->product}, std::pair{"channel", *channel}})
        if (!word.match(value).hasMatch())
            return Fault(
                QStringLiteral("[update] %1 is not a word of up to 40 letters, digits, . _ -").arg(QLatin1String(key)));
    control.product = header->product;
    control.channel = *channel;
    control.serial = header->number;
    control.signedAt = header->signedAt;
    control.expires = header->expires;
    return {};
}

Result<> readFiles(ControlFile &control, const Sections &sections)
{
    qint64 total = 0;
    QSet<QString> names;
    for (int number = 1;; ++number) {
        const Section *section = sections.find(QStringLiteral("file%1").arg(number));
        if (!section)
            break;
        if (number > ControlFile::MaxFiles)
            return Fault(QStringLiteral("more than %1 files are listed").arg(ControlFile::MaxFiles));
        const Result<AnnouncedFile> file = readFile(*section, QStringLiteral("name"),
                                                    ControlFile::MaxReleaseSize - total, SignedKind::File);
        if (!file)
            return Failure(file.error());
        if (names.contains(file->name.toLower()))
            return Fault(QStringLiteral("%1 is listed twice").arg(file->name));
        names.insert(file->name.toLower());
        total += file->size;
        control.files << *file;
    }
    // A file section out of sequence would silently not be installed.
    static const QRegularExpression numbered(QStringLiteral("\\Afile[0-9]+\\z"));
    const auto listed = std::count_if(sections.all().begin(), sections.all().end(),
                                      [](const Section &s) { return numbered.match(s.name).hasMatch(); });
    if (listed != control.files.size())
        return Fault(QStringLiteral("the [fileN] sections are not numbered 1, 2, 3 ..."));
    return {};
}

Result<> readTexts(ControlFile &control, const Sections &sections)
{
    static const QRegularExpression textSection(QStringLiteral("\\A(whatsnew|eula)([a-z]{2})\\z"));
    for (const Section &section : sections.all()) {
        const auto match = textSection.match(section.name);
        if (!match.hasMatch())
            continue;
        const bool licence = match.captured(1) == u"eula";
        const Result<AnnouncedFile> file = readFile(section, QStringLiteral("file"), ControlFile::MaxTextSize,
                                                    licence ? SignedKind::Eula : SignedKind::WhatsNew);
        if (!file)
            return Failure(file.error());
        auto &texts = licence ? control.licence : control.whatsNew;
        texts.insert(match.captured(2).toUpper(), *file);
    }
    return {};
}

QString fileSection(const QString &section, const QString &nameKey, const AnnouncedFile &file)
{
    return QStringLiteral("\n[%1]\n%2=%3\nsize=%4\nsignature=%5\n")
        .arg(section, nameKey, file.name)
        .arg(file.size)
        .arg(QString::fromLatin1(file.signature.toHex()));
}

} // namespace

Result<ControlFile> ControlFile::parse(const QByteArray &bytes)
{
    const Result<Sections> sections = SignedText::Read(bytes, MaxSize);
    if (!sections)
        return Failure(sections.error());
    const Result<const Section *> update = sections->get(QStringLiteral("update"));
    if (!update)
        return Failure(update.error());
    ControlFile control;
    if (const Result<> header = readHeader(control, **update); !header)
        return Failure(header.error());
    if (const Result<> files = readFiles(control, *sections); !files)
        return Failure(files.error());
    if (const Result<> texts = readTexts(control, *sections); !texts)
        return Failure(texts.error());
    return control;
}

Result<> ControlFile::checkFor(const QString &wantedProduct, const QString &wantedChannel, const QDateTime &now) const
{
    if (product != wantedProduct)
        return Fault(QStringLiteral("the control file is for the product %1, not %2").arg(product, wantedProduct));
    if (channel != wantedChannel)
        return Fault(QStringLiteral("the control file is for the channel %1, not %2").arg(channel, wantedChannel));
    if (expires <= now)
        return Fault(QStringLiteral("the control file expired at %1").arg(expires.toString(Qt::ISODate)));
    if (const Result<> signedBefore = SignedText::CheckSignedBefore(QStringLiteral("the control file"), signedAt, now);
        !signedBefore)
        return signedBefore;
    return checkValidity();
}

Result<> ControlFile::checkValidity() const
{
    if (expires <= signedAt.addDays(MaxValidDays))
        return {};
    return Fault(QStringLiteral("the control file signed at %1 claims to be valid until %2, longer than %3 days")
                     .arg(signedAt.toString(Qt::ISODate), expires.toString(Qt::ISODate))
                     .arg(MaxValidDays));
}

QByteArray ControlFile::toBytes() const
{
    QString text = QStringLiteral("[update]\nproduct=%1\nchannel=%2\nserial=%3\nsigned=%4\nexpires=%5\n"
                                  "version=%6\ndate=%7\ntime=%8\n")
                       .arg(product, channel, QString::number(serial), signedAt.toUTC().toString(Qt::ISODate),
                            expires.toUTC().toString(Qt::ISODate), version.toString(),
                            published.date().toString(DateFormat), published.time().toString(TimeFormat));
    for (qsizetype n = 0; n < files.size(); ++n)
        text += fileSection(QStringLiteral("file%1").arg(n + 1), QStringLiteral("name"), files[n]);
    for (auto [texts, prefix] : {std::pair{&whatsNew, "whatsnew"}, std::pair{&licence, "eula"}})
        for (auto text_ = texts->begin(); text_ != texts->end(); ++text_)
            text += fileSection(QLatin1String(prefix) + text_.key(), QStringLiteral("file"), text_.value());
    return text.toUtf8();
}
