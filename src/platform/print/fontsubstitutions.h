#pragma once

#include <QString>

namespace rova::print {

/// Makes the Windows faces that layouts and settings name ("ＭＳ Ｐゴシック", "ＭＳ 明朝", their
/// Latin spellings, "MS UI Gothic", "メイリオ", …) resolve to the installed Japanese fonts (IPA
/// fonts first, Noto CJK next) through Qt's font substitution. Safe to call any number of times
/// from the GUI thread; the canvas calls it before its first font.
void installFontSubstitutions();

/// The family a bold text of `family` is drawn in: `family` when it has a bold face of its own,
/// else the first of its substitutes that has one (the IPA faces have none: Noto CJK), else
/// `family`. A face without a bold one is made bolder by overprinting, which shows on the screen
/// but prints as good as regular on paper or in a PDF; a bold face of its own draws alike on
/// every device, so the preview shows what the page prints.
QString boldFamily(const QString& family);

} // namespace rova::print
