#include "formats/layoutcollector.h"

namespace rova::formats {

LayoutCollector::LayoutCollector(LayoutFormat format)
{
    layout_.format = format;
}

void LayoutCollector::setPageSetup(const LayoutPageSetup& page)
{
    layout_.pageSetup = page;
    if (layout_.format == LayoutFormat::Old)
        layout_.pageSetup->totalOnly = totalOnly_;
}

void LayoutCollector::setTotalOnly(bool totalOnly)
{
    totalOnly_ = totalOnly;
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

void LayoutCollector::setTitleTexts(int kind, const LayoutTitleTexts& texts)
{
    if (kind >= 1 && kind <= 3)
        layout_.titleTexts[kind - 1] = texts;
}

void LayoutCollector::add(const LayoutShape& shape)
{
    if (keeps(shape.place))
        layout_.shapes.push_back(shape);
}

void LayoutCollector::add(const LayoutPicture& picture)
{
    if (keeps(picture.place))
        layout_.pictures.push_back(picture);
}

void LayoutCollector::add(const LayoutFreeLabel& label)
{
    if (keeps(label.place))
        layout_.freeLabels.push_back(label);
}

void LayoutCollector::add(const LayoutItemLabel& label)
{
    if (label.code > kMaxPrintItemCode) {
        ++layout_.skippedControls;
        return;
    }
    if (keeps(label.place))
        layout_.itemLabels.push_back(label);
}

void LayoutCollector::add(const LayoutRuledGrid& grid)
{
    if (keeps(grid.place))
        layout_.ruledGrids.push_back(grid);
}

void LayoutCollector::add(const LayoutTakeOffGrid& grid)
{
    if (keeps(grid.place))
        layout_.takeOffGrids.push_back(grid);
}

void LayoutCollector::addDetailGrid(const LayoutDetailGrid& grid)
{
    detailGridOpen_ = keeps(grid.place);
    if (detailGridOpen_)
        layout_.detailGrids.push_back(grid);
}

void LayoutCollector::addDetailColumn(int widthMm)
{
    if (detailGridOpen_)
        layout_.detailGrids.back().columnWidths.push_back(widthMm);
}

} // namespace rova::formats
