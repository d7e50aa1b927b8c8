/*
 * Builds a ReportLayout from decoded layout records, one call at a time. Every add goes through
 * keeps(), which counts each rejected control in skippedControls; label adds clamp the font size
 * first. Two members link separate calls. totalOnly_ lets the total-only option arrive before or
 * after the page set-up. detailGridOpen_ ties column widths to the last accepted detail-grid
 * header.
 */
#include "formats/layoutcollector.h"

#include <algorithm>
#include <utility>

namespace rova::formats {

LayoutCollector::LayoutCollector(LayoutFormat format)
{
    layout_.format = format;
}

void LayoutCollector::setPageSetup(LayoutPageSetup page)
{
    layout_.pageSetup = std::move(page);
    // Only the old format takes the option from totalOnly_; any other format keeps the value
    // carried by the page set-up.
    if (layout_.format == LayoutFormat::Old)
        layout_.pageSetup->totalOnly = totalOnly_;
}

void LayoutCollector::setTotalOnly(bool totalOnly)
{
    totalOnly_ = totalOnly;
    // When the page set-up has not come yet, only totalOnly_ holds the option, and setPageSetup
    // applies it later.
    if (layout_.pageSetup)
        layout_.pageSetup->totalOnly = totalOnly;
}

bool LayoutCollector::keeps(const LayoutPlace& place)
{
    if (isDrawablePlace(place.band, place.pattern))
        return true;
    ++layout_.skippedControls;
    return false;
}

// A damaged size (a flipped byte gives 1,828,716,554 points) would have the drawing measure
// texts in a font no page holds.
void LayoutCollector::bound(LayoutFont& font)
{
    font.size = std::clamp(font.size, -kMaxLayoutFontPoints, kMaxLayoutFontPoints);
}

void LayoutCollector::setTitleTexts(int kind, const LayoutTitleTexts& texts)
{
    // Kind 1 goes to index 0; kinds outside 1 to 3 are ignored.
    if (kind >= 1 && kind <= 3)
        layout_.titleTexts[kind - 1] = texts;
}

void LayoutCollector::add(LayoutShape shape)
{
    if (keeps(shape.place))
        layout_.shapes.push_back(std::move(shape));
}

void LayoutCollector::add(LayoutPicture picture)
{
    if (keeps(picture.place))
        layout_.pictures.push_back(std::move(picture));
}

void LayoutCollector::add(LayoutFreeLabel label)
{
    bound(label.font);
    if (keeps(label.place))
        layout_.freeLabels.push_back(std::move(label));
}

void LayoutCollector::add(LayoutItemLabel label)
{
    // Tested before the place, so an out-of-range code is counted once and the label is not kept.
    if (label.code > kMaxPrintItemCode) {
        ++layout_.skippedControls;
        return;
    }
    bound(label.font);
    if (keeps(label.place))
        layout_.itemLabels.push_back(std::move(label));
}

void LayoutCollector::add(LayoutRuledGrid grid)
{
    if (keeps(grid.place))
        layout_.ruledGrids.push_back(std::move(grid));
}

void LayoutCollector::add(LayoutTakeOffGrid grid)
{
    if (keeps(grid.place))
        layout_.takeOffGrids.push_back(std::move(grid));
}

void LayoutCollector::addDetailGrid(LayoutDetailGrid grid)
{
    // Set on every header, so a rejected header also closes the grid before it, and the columns
    // that follow are dropped instead of being added to that earlier grid.
    detailGridOpen_ = keeps(grid.place);
    if (detailGridOpen_)
        layout_.detailGrids.push_back(std::move(grid));
}

void LayoutCollector::addDetailColumn(int widthMm)
{
    // Without an accepted header the width is dropped; otherwise back() is the grid that the last
    // header added.
    if (detailGridOpen_)
        layout_.detailGrids.back().columnWidths.push_back(widthMm);
}

} // namespace rova::formats
