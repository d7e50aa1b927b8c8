/*
 * Replaces each occurrence of a search text in a string, left to right. Unless case is matched,
 * both texts are compared with a to z folded to upper case, while the output keeps the original
 * characters.
 */
#include "features/masters/edits/replaceintext.h"

namespace rova::masters {

namespace {

/// Only the letters a to z are folded; full-width letters and everything else stay.
QString foldAsciiLetters(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return folded;
}

} // namespace

bool ReplaceInText(QString& value, const TextReplacement& replacement)
{
    if (value.isEmpty() || replacement.search.isEmpty())
        return false;
    // Folding changes characters one for one, so compared is as long as value and its match
    // positions index value directly.
    const QString compared = replacement.matchCase ? value : foldAsciiLetters(value);
    const QString searched
        = replacement.matchCase ? replacement.search : foldAsciiLetters(replacement.search);
    QString result;
    qsizetype rest = 0;
    for (qsizetype match = compared.indexOf(searched); match >= 0;
         match = compared.indexOf(searched, rest)) {
        result += QStringView(value).mid(rest, match - rest);
        result += replacement.replacement;
        rest = match + searched.size();
    }
    // For example, with value "abA", search "a", replacement "X" and case not matched, compared is
    // "ABA" and matches are found at 0 and 2, giving "XbX". With no match, rest stays 0.
    if (rest == 0)
        return false;
    result += QStringView(value).mid(rest);
    value = result;
    return true;
}

} // namespace rova::masters
