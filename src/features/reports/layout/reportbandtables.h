#pragma once

#include "formats/reportlayout.h"

#include <array>

namespace rova::reports {

/// The rows of a report page, in page order and in the order layout files store their heights:
/// page header (band kind 1), column heading (band kind 4), detail row (band kind 2) and page
/// foot (band kind 3).
enum class BandRow { PageHeader = 1, ColumnHeading = 2, Detail = 3, PageFoot = 4 };

/// The band row of band kind `band` (1 to 4).
BandRow bandRowOf(int band);
/// The band kind of `row`.
int bandKindOf(BandRow row);

/// Which band kinds carry page-level grids of pattern 2, and whether any does.
struct PageGridFlags {
    std::array<bool, formats::kLayoutBandKinds> byBand{}; ///< index band kind - 1
    bool any = false;
};

/// The tables a report form keeps after loading a layout, for patterns k = 1 to 7 (lengths in
/// tenths of a millimetre): H, the height of each band row; W, the rows per page; F, whether a
/// band row has controls of its own in the pattern; P, the pattern whose controls the band row
/// draws on a page of the pattern. Patterns a layout leaves out take over pattern 2, and
/// pattern 2 takes over pattern 1 where it has nothing of its own.
class ReportBandTables {
public:
    /// The tables of a layout as stored: H and W of patterns 1 and 2 (and 3 to 7 from the
    /// pattern record), F of the current format's records. complete() derives the rest.
    explicit ReportBandTables(const formats::ReportLayout& layout);
    ReportBandTables() = default;

    int height(BandRow row, int pattern) const { return h_[index(row)][pattern - 1]; }
    void setHeight(BandRow row, int pattern, int tenths) { h_[index(row)][pattern - 1] = tenths; }
    int rows(int pattern) const { return w_[pattern - 1]; }
    bool ownLayout(BandRow row, int pattern) const { return f_[index(row)][pattern - 1]; }
    void setOwnLayout(BandRow row, int pattern, bool own) { f_[index(row)][pattern - 1] = own; }
    int drawnPattern(BandRow row, int pattern) const { return p_[index(row)][pattern - 1]; }
    /// The first page holds no rows: it is a cover page with its header alone.
    bool coverPage() const { return coverPage_; }

    const PageGridFlags& pageGrids() const { return pageGrids_; }
    void setPageGrids(const PageGridFlags& flags) { pageGrids_ = flags; }

    /// Derives P, the heights of band rows without their own controls and the rows per page
    /// of patterns that take them over. `oldFormat`: the .vrp rule, where patterns 3 to 7 are
    /// always pattern 2 and pattern 2 keeps its own heights.
    void complete(bool oldFormat);

private:
    static std::size_t index(BandRow row) { return std::size_t(row) - 1; }
    void readCurrentFormat(const formats::LayoutPageSetup& page,
        const std::optional<std::array<formats::LayoutPattern, 5>>& patterns);
    void readOldFormat(const formats::LayoutPageSetup& page);

    using PatternValues = std::array<int, formats::kLayoutPatterns>;
    using PatternFlags = std::array<bool, formats::kLayoutPatterns>;
    std::array<PatternValues, 4> h_{};
    PatternValues w_{};
    std::array<PatternFlags, 4> f_{};
    std::array<PatternValues, 4> p_{};
    bool coverPage_ = false;
    PageGridFlags pageGrids_;
};

} // namespace rova::reports
