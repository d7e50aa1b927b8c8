/*
 * Turns a parsed layout into report controls. build adds the kinds in a fixed order: shapes,
 * pictures, free labels, item labels, ruled grids, detail grids and take-off grids. The running
 * numbers that nextName hands out therefore follow that order across all kinds. Each add helper
 * converts a record's place through sizeOf with headingOffset. It converts stored colours, pens
 * and fonts through the helpers below before form.add takes the control, with no carrier.
 */
#include "features/reports/layoutcontrolbuilder.h"

#include "features/reports/reportcontrols.h"
#include "formats/layoutpicturefile.h"
#include "model/storedcolor.h"
#include "platform/print/deviceunits.h"

#include <utility>

namespace rova::reports {

namespace {

using namespace formats;

QColor colourOf(std::uint32_t stored)
{
    // The stored unsigned value is reinterpreted as signed 32-bit, the form StoredColor takes.
    return model::StoredColor::toQColor(std::int32_t(stored));
}

print::Font fontOf(const LayoutFont& font)
{
    // A font without a stored colour prints black.
    return print::fontOf(
        font.name, font.size, font.style, font.colour ? colourOf(*font.colour) : QColor(Qt::black));
}

print::TextAlignment alignmentOf(int byte)
{
    // Only bytes 1 and 2 map to an alignment by value; any other byte, 0 included, gives Left.
    return byte == 1 || byte == 2 ? print::TextAlignment(byte) : print::TextAlignment::Left;
}

print::Pen penOf(const LayoutPen& pen)
{
    // Grid pens are always black; only the style and width come from the record.
    return print::Pen{Qt::black, print::penStyleOf(pen.style), pen.width};
}

GridPens pensOf(const LayoutGridLines& lines)
{
    GridPens pens;
    pens.brush = {colourOf(lines.brushColour), print::brushStyleOf(lines.brushStyle)};
    pens.top = penOf(lines.top);
    pens.left = penOf(lines.left);
    pens.bottom = penOf(lines.bottom);
    pens.right = penOf(lines.right);
    pens.rows = penOf(lines.rows);
    pens.columns = penOf(lines.columns);
    return pens;
}

// T picks the unit type: detail grids use std::int16_t, so each part is converted after topOffset
// is added to top.
template <typename T> PrintableSize<T> sizeOf(const LayoutPlace& place, double topOffset)
{
    PrintableSize<T> size;
    size.left = T(place.left);
    size.top = T(place.top + topOffset);
    size.width = T(place.width);
    size.height = T(place.height);
    return size;
}

bool takesTitleTexts(const ReportLayout& layout)
{
    // A layout without a page setup counts as report kind '1'; only kinds '4' and '6' refuse title
    // texts.
    const char kind = layout.pageSetup ? layout.pageSetup->reportKind : '1';
    return kind != '4' && kind != '6';
}

} // namespace

using formats::LayoutFormat;
using formats::LayoutFreeLabel;
using formats::LayoutItemLabel;
using formats::LayoutPicture;
using formats::LayoutPictureFile;
using formats::LayoutPlace;
using formats::LayoutRuledGrid;
using formats::LayoutTakeOffGrid;
using formats::ReportLayout;

LayoutControlBuilder::LayoutControlBuilder(QString layoutFolder, int printTitleKind, int designDpi)
    : layoutFolder_(std::move(layoutFolder))
    , printTitleKind_(printTitleKind)
    , designDpi_(designDpi)
{
}

void LayoutControlBuilder::build(const ReportLayout& layout, ReportControls& form)
{
    addShapes(layout, form);
    addPictures(layout, form);
    addFreeLabels(layout, form);
    addItemLabels(layout, form);
    addRuledGrids(layout, form);
    addDetailGrids(layout, form);
    addTakeOffGrids(layout, form);
}

QString LayoutControlBuilder::nextName(const char* prefix, const LayoutPlace& place)
{
    // For example, prefix "SPr", band 2, pattern 1 and counter 4 give "SPr215". The counter is
    // shared by all kinds and never reset, so a second build on the same builder continues the
    // numbering.
    return QString::fromLatin1(prefix) + QString::number(place.band)
        + QString::number(place.pattern) + QString::number(++counter_);
}

double LayoutControlBuilder::headingOffset(
    const ReportLayout& layout, const LayoutPlace& place) const
{
    // Only band kind 4 moves. Patterns 1 and 2 take their first band height from the page setup.
    // Pattern 3 and above use entry pattern - 3 of the patterns, so pattern 3 reads entry 0. A
    // missing page setup or patterns table gives 0.
    if (place.band != 4)
        return 0;
    if (place.pattern <= 2)
        return layout.pageSetup ? layout.pageSetup->bandHeights[0][place.pattern - 1] : 0;
    return layout.patterns ? (*layout.patterns)[place.pattern - 3].heights[0] : 0;
}

void LayoutControlBuilder::addShapes(const ReportLayout& layout, ReportControls& form)
{
    for (const formats::LayoutShape& record : layout.shapes) {
        reports::LayoutShape shape;
        shape.name = nextName("SPr", record.place);
        shape.size = sizeOf<double>(record.place, headingOffset(layout, record.place));
        shape.pen
            = {colourOf(record.penColour), print::penStyleOf(record.penStyle), record.penWidth};
        shape.brush = {colourOf(record.brushColour), print::brushStyleOf(record.brushStyle)};
        // A shape kind outside 0 to 5 falls back to Rectangle.
        shape.kind = record.shapeKind >= 0 && record.shapeKind <= 5 ? ShapeKind(record.shapeKind)
                                                                    : ShapeKind::Rectangle;
        // Rectangles and left-and-right shapes lose 254 / kScreenDpi of width. Rectangles and
        // top-and-bottom shapes lose the same amount of height.
        if (shape.kind == ShapeKind::Rectangle || shape.kind == ShapeKind::LeftAndRight)
            shape.size.width -= 254.0 / print::kScreenDpi;
        if (shape.kind == ShapeKind::Rectangle || shape.kind == ShapeKind::TopAndBottom)
            shape.size.height -= 254.0 / print::kScreenDpi;
        form.add(shape);
    }
}

void LayoutControlBuilder::addPictures(const ReportLayout& layout, ReportControls& form)
{
    for (const LayoutPicture& record : layout.pictures) {
        LayoutImage image;
        // An item placeholder is named "I" plus the seven characters after the first of its file
        // name. It takes no running number.
        image.name = LayoutPictureFile::isItemPlaceholder(record.fileName)
            ? QStringLiteral("I") + record.fileName.mid(1, 7)
            : nextName("IPr", record.place);
        image.size = sizeOf<double>(record.place, headingOffset(layout, record.place));
        image.autoSize = record.autoSize;
        image.stretch = record.stretch;
        const auto file = LayoutPictureFile::toLoad(layoutFolder_, record.fileName, layout.format);
        // When toLoad yields no file, the image keeps the picture it was constructed with.
        if (file)
            image.picture.load(*file);
        form.add(image);
    }
}

void LayoutControlBuilder::addFreeLabels(const ReportLayout& layout, ReportControls& form)
{
    for (const LayoutFreeLabel& record : layout.freeLabels) {
        LayoutLabel label;
        label.name = nextName("LPr", record.place);
        label.caption = record.caption;
        label.size = sizeOf<double>(record.place, headingOffset(layout, record.place));
        label.alignment = alignmentOf(record.alignment);
        label.font = fontOf(record.font);
        form.add(label);
    }
}

void LayoutControlBuilder::addItemLabels(const ReportLayout& layout, ReportControls& form)
{
    // Titles apply only when the report kind takes them, the print title kind is 1 to 3 and that
    // kind's title texts are present.
    const bool titles = takesTitleTexts(layout) && printTitleKind_ >= 1 && printTitleKind_ <= 3
        && layout.titleTexts[printTitleKind_ - 1].has_value();
    for (const LayoutItemLabel& record : layout.itemLabels) {
        LayoutLabel label;
        // For example, band 2, pattern 1, code 27 and suffix 3 give "KPr21027" + "3". A suffix of
        // 0 adds nothing.
        label.name = itemLabelName(record.place.band * 10 + record.place.pattern, record.code)
            + (record.nameSuffix != 0 ? QString::number(record.nameSuffix) : QString());
        label.caption = QStringLiteral(" ");
        // Codes 7, 8 and 9 take entries 0, 1 and 2 of the chosen title texts.
        if (titles && record.code >= 7 && record.code <= 9)
            label.caption = (*layout.titleTexts[printTitleKind_ - 1])[record.code - 7];
        label.size = sizeOf<double>(record.place, headingOffset(layout, record.place));
        label.alignment = alignmentOf(record.alignment);
        label.font = fontOf(record.font);
        label.autoSize = record.autoSize;
        label.yen = record.yen;
        label.comma = record.comma;
        label.characterSpacing = record.characterSpacing;
        label.wordWrap = record.wordWrap;
        // Item 26 also keeps its alignment byte in tag.
        if (record.code == 26)
            label.tag = record.alignment;
        form.add(label);
    }
}

void LayoutControlBuilder::addRuledGrids(const ReportLayout& layout, ReportControls& form)
{
    // Only old-format layouts whose page setup version is below 202 convert column positions at
    // designDpi_. All others use the screen resolution.
    const bool designed = layout.format == LayoutFormat::Old && layout.pageSetup
        && layout.pageSetup->formatVersion < 202;
    const int dpi = designed ? designDpi_ : print::kScreenDpi;
    for (const LayoutRuledGrid& record : layout.ruledGrids) {
        LineGrid grid(nextName("GPr", record.place));
        grid.setSize(sizeOf<double>(record.place, headingOffset(layout, record.place)));
        grid.setPens(pensOf(record.lines));
        grid.setColumnCount(record.lines.columnCount);
        grid.setRowCount(record.lines.rowCount);
        // At most columnCount - 1 positions are read, one per line between columns, and never more
        // than the record stores. Each is kept in pixels and as tenths of a millimetre rounded
        // half away from zero.
        for (int j = 0; j + 1 < grid.columnCount() && j < int(record.columnPositions.size()); ++j) {
            const int pixels = record.columnPositions[j];
            grid.setColumnPixels(j, pixels);
            grid.setColumnTenths(j, print::RoundHalfAway(print::PixelsToMm(pixels, dpi) * 10.0));
        }
        form.add(grid);
    }
}

void LayoutControlBuilder::addDetailGrids(const ReportLayout& layout, ReportControls& form)
{
    for (const formats::LayoutDetailGrid& record : layout.detailGrids) {
        DetailGrid grid(nextName("MPr", record.place));
        grid.setSize(sizeOf<std::int16_t>(record.place, headingOffset(layout, record.place)));
        grid.setPens(pensOf(record.lines));
        grid.setColumnCount(record.lines.columnCount);
        grid.setRowCount(record.lines.rowCount);
        // Widths are applied in record order by index; how indexes beyond the column count are
        // handled is left to DetailGrid::setColumnWidth.
        for (std::size_t j = 0; j < record.columnWidths.size(); ++j)
            grid.setColumnWidth(int(j), record.columnWidths[j]);
        form.add(grid);
    }
}

void LayoutControlBuilder::addTakeOffGrids(const ReportLayout& layout, ReportControls& form)
{
    for (const LayoutTakeOffGrid& record : layout.takeOffGrids) {
        TakeOffGrid grid(nextName("HPr", record.place));
        // Take-off grids take no heading offset, even in band kind 4.
        grid.setSize(sizeOf<double>(record.place, 0));
        grid.setPens(pensOf(record.lines));
        grid.setColumnCount(record.lines.columnCount);
        grid.setRowCount(record.lines.rowCount);
        // setColumnWidth(i) sets the width of i's parity. So the even width comes from the record
        // only with three or more columns, and the odd width only with four or more. With two
        // columns the loop never runs and the constructor's widths stay.
        for (int i = 2; i < grid.columnCount(); ++i)
            grid.setColumnWidth(i, i % 2 == 0 ? record.evenColumnWidth : record.oddColumnWidth);
        form.add(grid);
    }
}

} // namespace rova::reports
