// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfDestinations.h"

#include <unordered_map>
#include <unordered_set>

bool IsSkippedDestination(std::string_view word)
{
    static const std::unordered_set<std::string_view> skipped = {
        "aftncn",
        "aftnsep",
        "aftnsepc",
        "annotation",
        "atnauthor",
        "atndate",
        "atnicn",
        "atnid",
        "atnparent",
        "atnref",
        "atntime",
        "atrfend",
        "atrfstart",
        "author",
        "bkmkend",
        "bkmkstart",
        "buptim",
        "category",
        "colorschememapping",
        "comment",
        "company",
        "creatim",
        "datafield",
        "datastore",
        "defchp",
        "defpap",
        "do",
        "doccomm",
        "docvar",
        "dptxbxtext",
        "falt",
        "fchars",
        "ffdeftext",
        "ffentrymcr",
        "ffexitmcr",
        "ffformat",
        "ffhelptext",
        "ffl",
        "ffname",
        "ffstattext",
        "fldinst",
        "filetbl",
        "footer",
        "footerf",
        "footerl",
        "footerr",
        "footnote",
        "formfield",
        "ftncn",
        "ftnsep",
        "ftnsepc",
        "generator",
        "header",
        "headerf",
        "headerl",
        "headerr",
        "hlinkbase",
        "info",
        "keywords",
        "latentstyles",
        "lchars",
        "listoverridetable",
        "listpicture",
        "listtable",
        "manager",
        "mmathPr",
        "nesttableprops",
        "nonshppict",
        "object",
        "objdata",
        "operator",
        "panose",
        "pgdsctbl",
        "pict",
        "pn",
        "pnseclvl",
        "printim",
        "private",
        "propname",
        "protusertbl",
        "revtbl",
        "revtim",
        "rsidtbl",
        "shp",
        "shpinst",
        "shppict",
        "shprslt",
        "stylesheet",
        "subject",
        "tc",
        "template",
        "themedata",
        "title",
        "txe",
        "userprops",
        "wgrffmtfilter",
        "xe",
        "xmlnstbl",
    };
    return skipped.contains(word);
}

QChar SpecialCharacter(std::string_view word)
{
    static const std::unordered_map<std::string_view, char16_t> characters = {
        {"tab", u'\t'},     {"cell", u'\t'},     {"nestcell", u'\t'},   {"line", 0x2028},      {"emdash", 0x2014},
        {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},   {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},
        {"zwnj", 0x200C},   {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    const auto found = characters.find(word);
    return found == characters.end() ? QChar() : QChar(found->second);
}

QChar SpecialSymbol(char symbol)
{
    switch (symbol) {
    case '~': return QChar(0x00A0); // non-breaking space
    case '-': return QChar(0x00AD); // optional hyphen
    case '_': return QChar(0x2011); // non-breaking hyphen
    case '\\':
    case '{':
    case '}': return QChar::fromLatin1(symbol);
    default: return QChar();
    }
}
