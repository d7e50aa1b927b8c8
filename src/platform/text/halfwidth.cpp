/*
 * Builds a hash from full-width characters to their half-width text once, on the first call, then
 * maps each character of a text by a fixed range shift or through the hash, leaving any other
 * character as it is. The result can be longer than the input, because voiced katakana become two
 * characters.
 */
#include "platform/text/halfwidth.h"

#include <QHash>

namespace rova::text {

namespace {

constexpr char16_t kFullWidthFirst = 0xFF01; // ！
constexpr char16_t kFullWidthLast = 0xFF5E; // ～
// U+FF01 to U+FF5E shift by one constant to ASCII 0x21 to 0x7E: ！ becomes !, Ａ becomes A.
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;

/// Full-width katakana and punctuation with their half-width forms, side by side.
constexpr struct {
    const char16_t* full;
    const char16_t* half;
} kPairs[] = {
    {u"ァアィイゥウェエォオ", u"ｧｱｨｲｩｳｪｴｫｵ"},
    {u"カキクケコサシスセソタチッツテトナニヌネノハヒフヘホマミムメモャヤュユョヨラリルレロワヲン",
        u"ｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜｦﾝ"},
    {u"。「」、・ー゛゜　", u"｡｢｣､･ｰﾞﾟ "},
    {u"’”", u"'\""},
};
constexpr const char16_t* kVoiced = u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr const char16_t* kVoicedBase = u"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ";
constexpr const char16_t* kSemiVoiced = u"パピプペポ";
constexpr const char16_t* kSemiVoicedBase = u"ﾊﾋﾌﾍﾎ";

QHash<char16_t, QString> makeTable()
{
    QHash<char16_t, QString> table;
    // The two strings of a pair line up index by index and the loop stops at the end of the full
    // string, so the half string must be at least as long.
    for (const auto& pair : kPairs)
        for (int i = 0; pair.full[i] != 0; ++i)
            table.insert(pair.full[i], QString(QChar(pair.half[i])));
    for (int i = 0; kVoiced[i] != 0; ++i)
        table.insert(kVoiced[i], QString(QChar(kVoicedBase[i])) + QChar(u'ﾞ'));
    for (int i = 0; kSemiVoiced[i] != 0; ++i)
        table.insert(kSemiVoiced[i], QString(QChar(kSemiVoicedBase[i])) + QChar(u'ﾟ'));
    return table;
}

} // namespace

QString ToHalfWidth(const QString& text)
{
    // C++ runs a local static's initialiser once, even when threads call this at the same time.
    static const QHash<char16_t, QString> table = makeTable();
    QString half;
    half.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= kFullWidthFirst && code <= kFullWidthLast)
            half += QChar(char16_t(code - kFullWidthOffset));
        else if (const auto found = table.constFind(code); found != table.cend())
            half += *found;
        else
            half += c;
    }
    return half;
}

} // namespace rova::text
