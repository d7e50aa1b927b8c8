/*
 * Maps Windows Japanese face names to installed fonts through Qt's substitution table, and chooses
 * the family bold text is drawn in. installFontSubstitutions registers every entry of
 * kSubstitutions once per process. boldFamily then walks a family and its registered substitutes
 * for one with a bold style, so it reaches the Noto faces only after the substitutions are
 * installed. Each answer of boldFamily is cached under a mutex for the rest of the process.
 */
#include "platform/print/fontsubstitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>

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

bool hasBoldFace(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(),
        [&](const QString& style) { return QFontDatabase::bold(family, style); });
}

QString findBoldFamily(const QString& family)
{
    // The family itself is tried before its substitutes, in their listed order, e.g. "MS Gothic"
    // tries itself, then IPAGothic, then Noto Sans Mono CJK JP.
    for (const QString& face : QStringList{family} + QFont::substitutes(family))
        if (hasBoldFace(face))
            return face;
    return family;
}

} // namespace

QString boldFamily(const QString& family)
{
    // The cache never evicts: each distinct family asked for stays for the process, and the lock
    // lets any thread ask.
    static QMutex lock;
    static QHash<QString, QString> known;
    const QMutexLocker locked(&lock);
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    // A miss is computed while the lock is held, so concurrent first calls for one family do the
    // font lookup once.
    return *known.insert(family, findBoldFamily(family));
}

void installFontSubstitutions()
{
    // A function-local static initialiser runs once even with concurrent callers, so the
    // substitutions are never inserted twice.
    static const bool installed = [] {
        for (const Substitution& entry : kSubstitutions)
            QFont::insertSubstitutions(QString::fromUtf8(entry.windowsFace),
                QString::fromLatin1(entry.installedFaces).split(u','));
        return true;
    }();
    (void)installed;
}

} // namespace rova::print
