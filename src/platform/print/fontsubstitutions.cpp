#include "platform/print/fontsubstitutions.h"

#include <QFont>
#include <QStringList>

namespace rova::print {

namespace {

struct Substitution {
    const char* windowsFace;
    const char* installedFaces; // comma-separated, most wanted first
};

constexpr const char* kGothicP = "IPAPGothic,Noto Sans CJK JP";
constexpr const char* kGothic = "IPAGothic,Noto Sans Mono CJK JP,Noto Sans CJK JP";
constexpr const char* kMinchoP = "IPAPMincho,Noto Serif CJK JP";
constexpr const char* kMincho = "IPAMincho,Noto Serif CJK JP";

constexpr Substitution kSubstitutions[] = {
    {"ＭＳ Ｐゴシック", kGothicP},
    {"MS PGothic", kGothicP},
    {"MS UI Gothic", kGothicP},
    {"メイリオ", kGothicP},
    {"Meiryo", kGothicP},
    {"Meiryo UI", kGothicP},
    {"游ゴシック", kGothicP},
    {"Yu Gothic", kGothicP},
    {"ＭＳ ゴシック", kGothic},
    {"MS Gothic", kGothic},
    {"ＭＳ Ｐ明朝", kMinchoP},
    {"MS PMincho", kMinchoP},
    {"ＭＳ 明朝", kMincho},
    {"MS Mincho", kMincho},
    {"游明朝", kMincho},
    {"Yu Mincho", kMincho},
};

} // namespace

void installFontSubstitutions()
{
    static const bool installed = [] {
        for (const Substitution& entry : kSubstitutions)
            QFont::insertSubstitutions(QString::fromUtf8(entry.windowsFace),
                QString::fromLatin1(entry.installedFaces).split(u','));
        return true;
    }();
    (void)installed;
}

} // namespace rova::print
