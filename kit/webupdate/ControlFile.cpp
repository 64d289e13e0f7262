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

struct Fault
{
    QString text;
};

// One section: keys in lower case, in the order read.
struct Section
{
    QString name;
    QMap<QString, QString> values;

    QString required(const QString &key) const
    {
        const auto found = values.constFind(key);
        if (found == values.constEnd() || found->isEmpty())
            throw Fault{QStringLiteral("[%1] has no %2").arg(name, key)};
        return *found;
    }
};

QString decode(const QByteArray &bytes)
{
    if (bytes.size() > ControlFile::MaxSize)
        throw Fault{QStringLiteral("the file is larger than %1 bytes").arg(ControlFile::MaxSize)};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        throw Fault{QStringLiteral("the file is not UTF-8 text")};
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
    const Section &get(const QString &name) const
    {
        if (const Section *section = find(name))
            return *section;
        throw Fault{QStringLiteral("there is no section [%1]").arg(name)};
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

Sections readSections(const QString &text)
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
                throw Fault{QStringLiteral("line %1: section [%2] appears twice").arg(lineNumber).arg(name)};
            continue;
        }
        const auto equals = line.indexOf(u'=');
        Section *section = sections.last();
        if (equals <= 0 || !section)
            throw Fault{QStringLiteral("line %1 is neither a section nor a key=value line").arg(lineNumber)};
        const QString key = line.left(equals).trimmed().toString().toLower();
        if (section->values.contains(key))
            throw Fault{QStringLiteral("line %1: key %2 appears twice").arg(lineNumber).arg(key)};
        section->values.insert(key, line.mid(equals + 1).trimmed().toString());
    }
    return sections;
}

qint64 readSize(const Section &section, qint64 limit)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,12}\\z"));
    const QString text = section.required(QStringLiteral("size"));
    if (!digits.match(text).hasMatch() || text.toLongLong() > limit)
        throw Fault{QStringLiteral("[%1] size is not a number of bytes up to %2").arg(section.name).arg(limit)};
    return text.toLongLong();
}

QByteArray readSignature(const Section &section)
{
    static const QRegularExpression hex(QStringLiteral("\\A[0-9a-fA-F]{%1}\\z").arg(2 * Ed25519::SignatureSize));
    const QString text = section.required(QStringLiteral("signature"));
    if (!hex.match(text).hasMatch())
        throw Fault{QStringLiteral("[%1] signature is not %2 hexadecimal digits")
                        .arg(section.name)
                        .arg(2 * Ed25519::SignatureSize)};
    return QByteArray::fromHex(text.toLatin1());
}

AnnouncedFile readFile(const Section &section, const QString &nameKey, qint64 sizeLimit)
{
    AnnouncedFile file;
    file.name = section.required(nameKey);
    if (!IsSafeUpdateFileName(file.name))
        throw Fault{QStringLiteral("[%1] names a file that is not a plain file name").arg(section.name)};
    file.size = readSize(section, sizeLimit);
    file.signature = readSignature(section);
    return file;
}

QDateTime readUtc(const Section &update, const QString &key)
{
    // Only the one spelling that toBytes writes back: UTC, to the second.
    static const QRegularExpression utc(QStringLiteral("\\A\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\\z"));
    const QString text = update.required(key);
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!utc.match(text).hasMatch() || !time.isValid())
        throw Fault{QStringLiteral("[update] %1 is not a UTC time like 2027-01-31T12:00:00Z").arg(key)};
    return time;
}

void readHeader(ControlFile &control, const Section &update)
{
    const auto version = UpdateVersion::parse(update.required(QStringLiteral("version")));
    if (!version)
        throw Fault{QStringLiteral("[update] version is not a dotted version number")};
    control.version = *version;
    const QDate date = QDate::fromString(update.required(QStringLiteral("date")), DateFormat);
    const QTime time = QTime::fromString(update.required(QStringLiteral("time")), TimeFormat);
    if (!date.isValid() || !time.isValid())
        throw Fault{QStringLiteral("[update] date or time is not in the form dd/mm/yyyy and hh:nn")};
    control.published = QDateTime(date, time);

    static const QRegularExpression word(QStringLiteral("\\A[A-Za-z0-9._-]{1,40}\\z"));
    for (auto [key, field] : {std::pair{"product", &control.product}, std::pair{"channel", &control.channel}}) {
        *field = update.required(QLatin1String(key));
        if (!word.match(*field).hasMatch())
            throw Fault{QStringLiteral("[update] %1 is not a word of up to 40 letters, digits, . _ -").arg(key)};
    }
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,18}\\z"));
    const QString serial = update.required(QStringLiteral("serial"));
    if (!digits.match(serial).hasMatch())
        throw Fault{QStringLiteral("[update] serial is not a whole number of up to 18 digits")};
    control.serial = serial.toULongLong();
    control.signedAt = readUtc(update, QStringLiteral("signed"));
    control.expires = readUtc(update, QStringLiteral("expires"));
}

void readFiles(ControlFile &control, const Sections &sections)
{
    qint64 total = 0;
    QSet<QString> names;
    for (int number = 1;; ++number) {
        const Section *section = sections.find(QStringLiteral("file%1").arg(number));
        if (!section)
            break;
        if (number > ControlFile::MaxFiles)
            throw Fault{QStringLiteral("more than %1 files are listed").arg(ControlFile::MaxFiles)};
        AnnouncedFile file = readFile(*section, QStringLiteral("name"), ControlFile::MaxReleaseSize - total);
        if (names.contains(file.name.toLower()))
            throw Fault{QStringLiteral("%1 is listed twice").arg(file.name)};
        names.insert(file.name.toLower());
        total += file.size;
        control.files << file;
    }
    // A file section out of sequence would silently not be installed.
    static const QRegularExpression numbered(QStringLiteral("\\Afile[0-9]+\\z"));
    const auto listed = std::count_if(sections.all().begin(), sections.all().end(),
                                      [](const Section &s) { return numbered.match(s.name).hasMatch(); });
    if (listed != control.files.size())
        throw Fault{QStringLiteral("the [fileN] sections are not numbered 1, 2, 3 ...")};
}

void readTexts(ControlFile &control, const Sections &sections)
{
    static const QRegularExpression textSection(QStringLiteral("\\A(whatsnew|eula)([a-z]{2})\\z"));
    for (const Section &section : sections.all()) {
        const auto match = textSection.match(section.name);
        if (!match.hasMatch())
            continue;
        auto &texts = match.captured(1) == u"eula" ? control.licence : control.whatsNew;
        texts.insert(match.captured(2).toUpper(), readFile(section, QStringLiteral("file"), ControlFile::MaxTextSize));
    }
}

QString fileSection(const QString &section, const QString &nameKey, const AnnouncedFile &file)
{
    return QStringLiteral("\n[%1]\n%2=%3\nsize=%4\nsignature=%5\n")
        .arg(section, nameKey, file.name)
        .arg(file.size)
        .arg(QString::fromLatin1(file.signature.toHex()));
}

} // namespace

std::optional<ControlFile> ControlFile::parse(const QByteArray &bytes, QString *error)
{
    try {
        const Sections sections = readSections(decode(bytes));
        ControlFile control;
        readHeader(control, sections.get(QStringLiteral("update")));
        readFiles(control, sections);
        readTexts(control, sections);
        return control;
    } catch (const Fault &fault) {
        if (error)
            *error = fault.text;
        return std::nullopt;
    }
}

QString ControlFile::refusalFor(const QString &wantedProduct, const QString &wantedChannel, const QDateTime &now) const
{
    if (product != wantedProduct)
        return QStringLiteral("the control file is for the product %1, not %2").arg(product, wantedProduct);
    if (channel != wantedChannel)
        return QStringLiteral("the control file is for the channel %1, not %2").arg(channel, wantedChannel);
    if (expires <= now)
        return QStringLiteral("the control file expired at %1").arg(expires.toString(Qt::ISODate));
    return validityFault();
}

QString ControlFile::validityFault() const
{
    if (expires <= signedAt.addDays(MaxValidDays))
        return {};
    return QStringLiteral("the control file signed at %1 claims to be valid until %2, longer than %3 days")
        .arg(signedAt.toString(Qt::ISODate), expires.toString(Qt::ISODate))
        .arg(MaxValidDays);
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
