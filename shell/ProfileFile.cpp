// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProfileFile.h"

#include "FileReplacement.h"
#include "RegularFileReader.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Result<ProfileFile> ProfileFile::load(const QString &path)
{
    const Result<std::optional<QByteArray>> bytes = ReadTextFile(path);
    if (!bytes)
        return Failure(bytes.error());
    return *bytes ? fromText(QString::fromUtf8(**bytes)) : ProfileFile();
}

bool ProfileFile::isProfileText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    const auto isControl = [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
    };
    if (std::any_of(text.begin(), text.end(), isControl))
        return false;
    const ProfileFile profile = fromText(text);
    return std::all_of(profile.m_lines.begin(), profile.m_lines.end(), [](const QString &line) {
        return line.trimmed().isEmpty() || sectionName(line) || isComment(line) || line.contains(u'=');
    });
}

ProfileFile ProfileFile::fromText(const QString &text)
{
    ProfileFile profile;
    if (text.isEmpty())
        return profile;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    profile.m_lines = normalised.split(u'\n');
    if (profile.m_lines.last().isEmpty())
        profile.m_lines.removeLast();
    return profile;
}

std::optional<ProfileFile::KeyLine> ProfileFile::findKey(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (int n = 0; n < m_lines.size(); ++n) {
        const QString &line = m_lines[n];
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection || isComment(line))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString lineKey = line.left(eq).trimmed();
        if (sameName(lineKey, key))
            return KeyLine{n, lineKey, line.mid(eq + 1).trimmed()};
    }
    return std::nullopt;
}

int ProfileFile::sectionEnd(const QString &section) const
{
    int end = -1;
    bool inSection = false;
    for (int n = 0; n < m_lines.size(); ++n) {
        if (const auto name = sectionName(m_lines[n])) {
            inSection = sameName(*name, section);
            if (inSection)
                end = n + 1;
            continue;
        }
        if (inSection && !m_lines[n].trimmed().isEmpty())
            end = n + 1;
    }
    return end;
}

std::optional<QString> ProfileFile::value(const QString &section, const QString &key) const
{
    const auto found = findKey(section, key);
    if (!found)
        return std::nullopt;
    QString text = found->value;
    // A value in matching quotes is read without them.
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

void ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (const auto found = findKey(section, key)) {
        m_lines[found->index] = found->key + u'=' + value;
        return;
    }
    const int end = sectionEnd(section);
    if (end >= 0) {
        m_lines.insert(end, key + u'=' + value);
        return;
    }
    m_lines << u'[' + section + u']' << key + u'=' + value;
}

QByteArray ProfileFile::toBytes() const
{
    QByteArray bytes;
    for (const QString &line : m_lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

Result<> ProfileFile::save(const QString &path, FileReplacement::Durability durability) const
{
    const QByteArray bytes = toBytes();
    FileReplacement file(path, durability);
    Result<> written = file.open();
    if (written)
        written = file.write(bytes.constData(), bytes.size());
    if (written)
        written = file.commit();
    if (!written)
        return Failure(Message("Unable to write to %1. %2.").arg(path).arg(written.error()));
    return {};
}

std::optional<int> ParseProfileInteger(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(u'$') && t.size() > 1) {
        value = t.mid(1).toLongLong(&ok, 16);
    } else if (t.size() > 2 && (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X")))) {
        value = t.mid(2).toLongLong(&ok, 16);
    } else {
        const bool digitsOnly = !t.isEmpty()
            && std::all_of(t.begin() + ((t.front() == u'-' || t.front() == u'+') ? 1 : 0), t.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digitsOnly && t != u"-" && t != u"+")
            value = t.toLongLong(&ok, 10);
        if (ok && (value < INT32_MIN || value > INT32_MAX))
            ok = false;
        return ok ? std::optional<int>(int(value)) : std::nullopt;
    }
    // Hexadecimal values cover the full 32 bits; above 0x7FFFFFFF they wrap to negatives.
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return int(quint32(value));
}
