#pragma once

namespace rova::print {

/// Makes the Windows faces that layouts and settings name ("ＭＳ Ｐゴシック", "ＭＳ 明朝", their
/// Latin spellings, "MS UI Gothic", "メイリオ", …) resolve to the installed Japanese fonts (IPA
/// fonts first, Noto CJK next) through Qt's font substitution. Safe to call any number of times
/// from the GUI thread; the canvas calls it before its first font.
void installFontSubstitutions();

} // namespace rova::print
