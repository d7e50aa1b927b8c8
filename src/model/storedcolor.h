#pragma once

#include <QColor>

#include <cstdint>

namespace rova::model {

/// Colours as the settings record, the registry values and the estimate files
/// store them: a 32-bit integer 0x00BBGGRR, or a system colour (a window or
/// button colour of the desktop scheme) as its index with the high bit set.
/// The stored integer is kept as it is; it becomes a QColor only for display,
/// system colours through one fixed table of the classic desktop scheme.
class StoredColor {
public:
    static constexpr std::uint32_t kSystemFlag = 0x80000000u;

    // System colours used by the program (index | kSystemFlag).
    static constexpr std::int32_t clWindow = std::int32_t(kSystemFlag | 5);
    static constexpr std::int32_t clWindowText = std::int32_t(kSystemFlag | 8);
    static constexpr std::int32_t clHighlight = std::int32_t(kSystemFlag | 13);
    static constexpr std::int32_t clHighlightText = std::int32_t(kSystemFlag | 14);
    static constexpr std::int32_t clBtnFace = std::int32_t(kSystemFlag | 15);
    static constexpr std::int32_t clGrayText = std::int32_t(kSystemFlag | 17);

    // Plain colours (0x00BBGGRR).
    static constexpr std::int32_t clBlack = 0x000000;
    static constexpr std::int32_t clMaroon = 0x000080;
    static constexpr std::int32_t clTeal = 0x808000;
    static constexpr std::int32_t clRed = 0x0000FF;
    static constexpr std::int32_t clYellow = 0x00FFFF;
    static constexpr std::int32_t clWhite = 0xFFFFFF;

    static bool isSystemColor(std::int32_t stored)
    {
        return (std::uint32_t(stored) & kSystemFlag) != 0;
    }

    /// The colour to draw: system colours from the fixed table (an unknown
    /// index draws black), others from their low 24 bits.
    static QColor toQColor(std::int32_t stored);
    /// A plain stored value (never a system colour) of an opaque colour.
    static std::int32_t fromQColor(const QColor& color);

    /// Four little-endian bytes, the form of the binary registry values.
    static QByteArray toBytes(std::int32_t stored);
    /// The value of four bytes; `fallback` for any other length.
    static std::int32_t fromBytes(const QByteArray& bytes, std::int32_t fallback);
};

} // namespace rova::model
