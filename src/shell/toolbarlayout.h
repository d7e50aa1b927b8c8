#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

namespace rova::shell {

/// One band of the tool-bar area as the layout record keeps it.
struct ToolBand {
    int toolBarNo = 0; ///< 1 to 5 for ToolBar1 to ToolBar5; another number leaves the band as it is
    int width = 0; ///< band width in pixels
    bool startsRow = false; ///< the band begins a new row
    bool visible = true;

    bool operator==(const ToolBand&) const = default;
};

/// The tool-bar layout record `ToolBarLayout` (registry binary value "BarInfo"): eight 16-bit
/// little-endian words: captions shown, the row-break and visibility flags of the five bands
/// as decimal digits (band 0 the units digit), then per band tool-bar number × 10000 + width.
/// The words are computed in 16-bit arithmetic as the record always was.
struct ToolBarLayout {
    static constexpr int kBandCount = 5;
    static constexpr int kByteSize = 16;

    bool showCaptions = false;
    std::array<ToolBand, kBandCount> bands{};

    /// The 16 bytes of the record.
    QByteArray encode() const;
    /// The record read back; nothing for an empty value. A shorter value counts as zero-filled;
    /// a value longer than 16 bytes is refused (nothing).
    static std::optional<ToolBarLayout> decode(const QByteArray& bytes);

    bool operator==(const ToolBarLayout&) const = default;
};

} // namespace rova::shell
