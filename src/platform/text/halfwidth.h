#pragma once

#include <QString>

namespace rova::text {

/// The platform's half-width mapping: every full-width character that has a half-width form
/// (letters, digits, symbols, the space, katakana with their voiced marks, the Japanese
/// punctuation) is replaced by it; a voiced katakana becomes two half-width characters. Others
/// (kanji, hiragana, katakana without a half-width form) stay.
QString ToHalfWidth(const QString& text);

} // namespace rova::text
