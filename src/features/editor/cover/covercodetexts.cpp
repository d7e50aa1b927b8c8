/*
 * Turns a coded header field's text into one of three fixed words through one shared lookup; each
 * public function only supplies its own word list.
 */
#include "features/editor/cover/covercodetexts.h"

#include <array>

namespace rova::editor {

namespace {

using Words = std::array<const char*, 3>;

std::optional<QString> wordFor(const QString& code, const Words& words)
{
    bool numeric = false;
    // Trimmed and parsed as an integer: " 2" gives the second word, while "0", "4" and "x" give
    // nothing.
    const int value = code.trimmed().toInt(&numeric);
    if (!numeric || value < 1 || value > int(words.size()))
        return std::nullopt;
    return QString::fromUtf8(words[value - 1]);
}

} // namespace

std::optional<QString> RoundingText(const QString& code)
{
    return wordFor(code, {"四捨五入", "切り捨て", "切り上げ"});
}

std::optional<QString> TaxModeText(const QString& code)
{
    return wordFor(code, {"自動計算する", "自動計算しない", "消費税込み"});
}

std::optional<QString> OrderStateText(const QString& code)
{
    return wordFor(code, {"未定", "受注", "失注"});
}

std::optional<QString> PriceSourceText(const QString& code)
{
    return wordFor(code, {"単価", "原価", "定価"});
}

} // namespace rova::editor
