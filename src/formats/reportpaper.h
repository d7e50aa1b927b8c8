#pragma once

#include <QPageLayout>
#include <QString>

#include <optional>

namespace rova::formats {

/// The paper of a layout's page set-up (the stored code 0 to 10).
enum PaperCode : int {
    pcB5 = 0,
    pcA4 = 1,
    pcB4 = 2,
    pcA3 = 3,
    pcB5Landscape = 4,
    pcA4Landscape = 5,
    pcB4Landscape = 6,
    pcA3Landscape = 7,
    pc10x11Inch = 8,
    pc15x11Inch = 9,
    pcCustom = 10,
};

/// The paper of `code` with its orientation (B4 and B5 are the JIS sizes); code 10 takes the
/// custom width and length in tenths of a millimetre. Empty for an unknown code and for a custom
/// size that is not positive: the report keeps its paper then.
std::optional<QPageLayout> pageLayoutOf(int code, double customWidth, double customLength);

/// The paper as the print dialogs show it: "B5", "A4", "B4", "A3", "B5横", "A4横", "B4横",
/// "A3横", "10×11ｲﾝﾁ", "15×11ｲﾝﾁ", or "ｶｽﾀﾑ " + width + "×" + length in millimetres (decimal,
/// at most four decimals, no trailing zeros) for code 10; empty for an unknown code.
QString paperText(int code, double customWidth, double customLength);

} // namespace rova::formats
