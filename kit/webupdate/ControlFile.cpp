// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ControlFile.h"

#include "Ed25519.h"
#include "SafeFileName.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString TimeFormat = QStringLiteral("hh:mm");

// The reader's words are its own, the same in every language.
Failure fault(const QString &text)
{
    return Failure(Message::Verbatim(text));
}

// One section: keys in lower case, in the order read.
struct Section
{
    QString name;
    QMap<QString, QString> values;

    Result<QString> required(const QString &key) const
    {
        const auto found = values.constFind(key);
        if (found == values.constEnd() || found->isEmpty())
            return fault(QStringLiteral("[%1] has no %2").arg(name, key));
        return *found;
    }
};

Result<QString> decode(const QByteArray &bytes)
{
    if (bytes.size() > ControlFile::MaxSize)
        return fault(QStringLiteral("the file is larger than %1 bytes").arg(ControlFile::MaxSize));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        return fault(QStringLiteral("the file is not UTF-8 text"));
    return text;
}

// The sections in the order read, found by name in constant time: a
// control file may hold thousands of them.
class Sections
{
public:
    const QList<Section> &all() const { return m_sections; }
    const Section *find(const QString &name) const
    {
        const auto found = m_index.constFind(name);
        return found == m_index.constEnd() ? nullptr : &m_sections[*found];
    }
    Result<const Section *> get(const QString &name) const
    {
        if (const Section *section = find(name))
            return section;
        return fault(QStringLiteral("there is no section [%1]").arg(name));
    }
    // False when a section of that name exists already.
    bool add(const QString &name)
    {
        if (m_index.contains(name))
            return false;
        m_index.insert(name, m_sections.size());
        m_sections.append({name, {}});
        return true;
    }
    Section *last() { return m_sections.isEmpty() ? nullptr : &m_sections.last(); }

private:
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_index;
};

Result<Sections> readSections(const QString &text)
{
    Sections sections;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString().toLower();
            if (!sections.add(name))
                return fault(QStringLiteral("line %1: section [%2] appears twice").arg(lineNumber).arg(name));
            continue;
        }
        const auto equals = line.indexOf(u'=');
        Section *section = sections.last();
        if (equals <= 0 || !section)
            return fault(QStringLiteral("line %1 is neither a section nor a key=value line").arg(lineNumber));
        const QString key = line.left(equals).trimmed().toString().toLower();
        if (section->values.contains(key))
            return fault(QStringLiteral("line %1: key %2 appears twice").arg(lineNumber).arg(key));
        section->values.insert(key, line.mid(equals + 1).trimmed().toString());
    }
    return sections;
}

Result<qint64> readSize(const Section &section, qint64 limit)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,12}\\z"));
    const Result<QString> text = section.required(QStringLiteral("size"));
    if (!text)
        return Failure(text.error());
    if (!digits.match(*text).hasMatch() || text->toLongLong() > limit)
        return fault(QStringLiteral("[%1] size is not a number of bytes up to %2").arg(section.name).arg(limit));
    return text->toLongLong();
}

Result<QByteArray> readSignature(const Section &section)
{
    static const QRegularExpression hex(QStringLiteral("\\A[0-9a-fA-F]{%1}\\z").arg(2 * Ed25519::SignatureSize));
    const Result<QString> text = section.required(QStringLiteral("signature"));
    if (!text)
        return Failure(text.error());
    if (!hex.match(*text).hasMatch())
        return fault(QStringLiteral("[%1] signature is not %2 hexadecimal digits")
                         .arg(section.name)
                         .arg(2 * Ed25519::SignatureSize));
    return QByteArray::fromHex(text->toLatin1());
}

Result<AnnouncedFile> readFile(const Section &section, const QString &nameKey, qint64 sizeLimit)
{
    const Result<QString> name = section.required(nameKey);
    if (!name)
        return Failure(name.error());
    if (!IsSafeUpdateFileName(*name))
        return fault(QStringLiteral("[%1] names a file that is not a plain file name").arg(section.name));
    const Result<qint64> size = readSize(section, sizeLimit);
    if (!size)
        return Failure(size.error());
    const Result<QByteArray> signature = readSignature(section);
    if (!signature)
        return Failure(signature.error());
    return AnnouncedFile{*name, *size, *signature};
}

Result<QDateTime> readUtc(const Section &update, const QString &key)
{
    // Only the one spelling that toBytes writes back: UTC, to the second.
    static const QRegularExpression utc(QStringLiteral("\\A\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\\z"));
    const Result<QString> text = update.required(key);
    if (!text)
        return Failure(text.error());
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODate);
    if (!utc.match(*text).hasMatch() || !time.isValid())
        return fault(QStringLiteral("[update] %1 is not a UTC time like 2027-01-31T12:00:00Z").arg(key));
    return time;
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
        return fault(QStringLiteral("[update] version is not a dotted version number"));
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
        return fault(QStringLiteral("[update] date or time is not in the form dd/mm/yyyy and hh:nn"));
    control.published = QDateTime(date, time);

    static const QRegularExpression word(QStringLiteral("\\A[A-Za-z0-9._-]{1,40}\\z"));
    for (auto [key, field] : {std::pair{"product", &control.product}, std::pair{"channel", &control.channel}}) {
        const Result<QString> text = update.required(QLatin1String(key));
        if (!text)
            return Failure(text.error());
        *field = *text;
        if (!word.match(*field).hasMatch())
            return fault(
                QStringLiteral("[update] %1 is not a word of up to 40 letters, digits, . _ -").arg(QLatin1String(key)));
    }
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,18}\\z"));
    const Result<QString> serial = update.required(QStringLiteral("serial"));
    if (!serial)
        return Failure(serial.error());
    if (!digits.match(*serial).hasMatch())
        return fault(QStringLiteral("[update] serial is not a whole number of up to 18 digits"));
    control.serial = serial->toULongLong();
    const Result<QDateTime> signedAt = readUtc(update, QStringLiteral("signed"));
    if (!signedAt)
        return Failure(signedAt.error());
    control.signedAt = *signedAt;
    const Result<QDateTime> expires = readUtc(update, QStringLiteral("expires"));
    if (!expires)
        return Failure(expires.error());
    control.expires = *expires;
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
            return fault(QStringLiteral("more than %1 files are listed").arg(ControlFile::MaxFiles));
        const Result<AnnouncedFile> file = readFile(*section, QStringLiteral("name"),
                                                    ControlFile::MaxReleaseSize - total);
        if (!file)
            return Failure(file.error());
        if (names.contains(file->name.toLower()))
            return fault(QStringLiteral("%1 is listed twice").arg(file->name));
        names.insert(file->name.toLower());
        total += file->size;
        control.files << *file;
    }
    // A file section out of sequence would silently not be installed.
    static const QRegularExpression numbered(QStringLiteral("\\Afile[0-9]+\\z"));
    const auto listed = std::count_if(sections.all().begin(), sections.all().end(),
                                      [](const Section &s) { return numbered.match(s.name).hasMatch(); });
    if (listed != control.files.size())
        return fault(QStringLiteral("the [fileN] sections are not numbered 1, 2, 3 ..."));
    return {};
}

Result<> readTexts(ControlFile &control, const Sections &sections)
{
    static const QRegularExpression textSection(QStringLiteral("\\A(whatsnew|eula)([a-z]{2})\\z"));
    for (const Section &section : sections.all()) {
        const auto match = textSection.match(section.name);
        if (!match.hasMatch())
            continue;
        const Result<AnnouncedFile> file = readFile(section, QStringLiteral("file"), ControlFile::MaxTextSize);
        if (!file)
            return Failure(file.error());
        auto &texts = match.captured(1) == u"eula" ? control.licence : control.whatsNew;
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
    const Result<QString> text = decode(bytes);
    if (!text)
        return Failure(text.error());
    const Result<Sections> sections = readSections(*text);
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
        return fault(QStringLiteral("the control file is for the product %1, not %2").arg(product, wantedProduct));
    if (channel != wantedChannel)
        return fault(QStringLiteral("the control file is for the channel %1, not %2").arg(channel, wantedChannel));
    if (expires <= now)
        return fault(QStringLiteral("the control file expired at %1").arg(expires.toString(Qt::ISODate)));
    return checkValidity();
}

Result<> ControlFile::checkValidity() const
{
    if (expires <= signedAt.addDays(MaxValidDays))
        return {};
    return fault(QStringLiteral("the control file signed at %1 claims to be valid until %2, longer than %3 days")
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
