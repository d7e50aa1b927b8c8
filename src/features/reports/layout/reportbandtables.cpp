/*
 * Reads band heights, rows per page and own-layout flags from a layout into tables indexed by band
 * row and pattern, then complete() fills in the patterns that have nothing of their own. The
 * constructor must run before complete(), which reads the F flags and W counts it stored.
 */
#include "features/reports/layout/reportbandtables.h"

namespace rova::reports {

namespace {

// These two arrays run in parallel: rows in page order map to band kinds 1, 4, 2 and 3.
constexpr BandRow kRows[]
    = {BandRow::PageHeader, BandRow::ColumnHeading, BandRow::Detail, BandRow::PageFoot};
constexpr int kBandKindOfRow[] = {1, 4, 2, 3};

} // namespace

BandRow bandRowOf(int band)
{
    switch (band) {
    case 4:
        return BandRow::ColumnHeading;
    case 2:
        return BandRow::Detail;
    case 3:
        return BandRow::PageFoot;
    default:
        return BandRow::PageHeader;
    }
}

int bandKindOf(BandRow row)
{
    // BandRow starts at 1, so 1 is subtracted to index the table.
    return kBandKindOfRow[std::size_t(row) - 1];
}

ReportBandTables::ReportBandTables(const formats::ReportLayout& layout)
{
    // A layout without a page set-up reads as a default set-up, so every table starts from its
    // values.
    const formats::LayoutPageSetup page = layout.pageSetup.value_or(formats::LayoutPageSetup{});
    if (layout.format == formats::LayoutFormat::Old)
        readOldFormat(page);
    else
        readCurrentFormat(page, layout.patterns);
    // These assignments come after reading, so they fix patterns 1 and 2 whatever format was read.
    w_[0] = page.firstPageRows;
    w_[1] = page.followingPageRows;
    coverPage_ = page.firstPageRows == 0;
}

void ReportBandTables::readCurrentFormat(const formats::LayoutPageSetup& page,
    const std::optional<std::array<formats::LayoutPattern, 5>>& patterns)
{
    for (BandRow row : kRows) {
        const int band = bandKindOf(row);
        for (int k = 1; k <= 2; ++k)
            setHeight(row, k, page.bandHeights[band - 1][k - 1]);
        // Only pattern 2 carries an own-layout flag here; pattern 1's flag stays false.
        setOwnLayout(row, 2, page.ownPattern2[band - 1]);
    }
    if (!patterns)
        return;
    for (int k = 3; k <= formats::kLayoutPatterns; ++k) {
        const formats::LayoutPattern& pattern = (*patterns)[k - 3];
        const bool defined = !pattern.name.isEmpty();
        for (BandRow row : kRows) {
            const int band = bandKindOf(row);
            // A pattern record without a name copies pattern 2's height and row count and has no
            // controls of its own.
            setHeight(row, k, defined ? pattern.heights[band - 1] : height(row, 2));
            setOwnLayout(row, k, defined && pattern.ownLayout[band - 1]);
        }
        w_[k - 1] = defined ? pattern.rows : page.followingPageRows;
    }
}

void ReportBandTables::readOldFormat(const formats::LayoutPageSetup& page)
{
    for (int k = 1; k <= 2; ++k) {
        setHeight(BandRow::PageHeader, k, page.bandHeights[0][k - 1]);
        setHeight(BandRow::Detail, k, page.bandHeights[1][k - 1]);
    }
}

void ReportBandTables::complete(bool oldFormat)
{
    for (BandRow row : kRows) {
        const std::size_t r = index(row);
        p_[r][0] = 1;
        // Pattern 1 always draws itself, and pattern 2 draws its own controls only when its flag
        // is set.
        p_[r][1] = f_[r][1] ? 2 : 1;
        if (!f_[r][1] && !oldFormat)
            h_[r][1] = h_[r][0];
        for (int k = 3; k <= formats::kLayoutPatterns; ++k) {
            const bool own = !oldFormat && f_[r][k - 1];
            // If, say, pattern 5 has its own detail controls, it draws pattern 5 and keeps its
            // height. Otherwise it draws what pattern 2 draws, with pattern 2's height.
            p_[r][k - 1] = own ? k : p_[r][1];
            if (!own)
                h_[r][k - 1] = h_[r][1];
        }
    }
    // A pattern 2 row count of 0 takes pattern 1's count in the current format only.
    if (w_[1] == 0 && !oldFormat)
        w_[1] = w_[0];
    for (int k = 3; k <= formats::kLayoutPatterns; ++k) {
        // Old layouts always force patterns 3 to 7 to pattern 2's row count.
        if (w_[k - 1] == 0 || oldFormat)
            w_[k - 1] = w_[1];
    }
}

} // namespace rova::reports
