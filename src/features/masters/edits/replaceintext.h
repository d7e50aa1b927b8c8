#pragma once

#include <QString>

namespace rova::masters {

/// What the replace dialog looks for and puts in its place.
struct TextReplacement {
    QString search;
    QString replacement;
    bool matchCase = false; ///< "大文字と小文字を区別する": off, a to z match A to Z
};

/// ReplaceInText: every occurrence of the search text in `value` replaced, left to right; the
/// text between the matches keeps its case and a replacement is never searched again (A by
/// AA ends). Matches are whole characters, so a half-width letter never matches part of a
/// double-byte character. True when something was replaced; an empty value or search text
/// replaces nothing.
bool ReplaceInText(QString& value, const TextReplacement& replacement);

} // namespace rova::masters
