/*
 * Turns the records of a parsed report layout into controls on a report form, in a fixed order:
 * shapes, pictures, free labels, item labels, ruled grids, detail grids, then take-off grids.
 * build lends the builder a LayoutPlacement for that call only. Each add method asks the placement
 * for a heading offset or a carrier, adds the control to the form, and appends its name to the
 * stacking list under the record's band and stacking order. Generated names share one running
 * counter that is never reset, so names stay distinct across kinds and across builds on one
 * builder. Picture and item-label names are checked against the form, and a clash throws
 * std::runtime_error.
 */
#include "features/reports/layout/layoutcontrolbuilder.h"

#include "controls/picturebytes.h"
#include "features/reports/layout/decimalcompanions.h"
#include "features/reports/layout/layoutplacement.h"
#include "features/reports/layout/reportcontrols.h"
#include "formats/layoutpicturefile.h"
#include "model/storedcolor.h"
#include "platform/print/deviceunits.h"

#include <stdexcept>
#include <utility>

namespace rova::reports {

namespace {

using namespace formats;

// Passes the same 32 bits to StoredColor as a signed value.
QColor colourOf(std::uint32_t stored)
{
    return model::StoredColor::toQColor(std::int32_t(stored));
}

// A font with no stored colour of its own prints in black.
print::Font fontOf(const LayoutFont& font)
{
    return print::fontOf(
        font.name, font.size, font.style, font.colour ? colourOf(*font.colour) : QColor(Qt::black));
}

// Only bytes 1 and 2 map directly onto TextAlignment; any other byte gives Left.
print::TextAlignment alignmentOf(int byte)
{
    return byte == 1 || byte == 2 ? print::TextAlignment(byte) : print::TextAlignment::Left;
}

// Grid pens are always black; only the stored style and width are used.
print::Pen penOf(const LayoutPen& pen)
{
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

// Lowers the top by topOffset, the heading offset from the placement. With T = std::int16_t, as
// detail grids use, each converted value loses its fractional part.
template <typename T> PrintableSize<T> sizeOf(const LayoutPlace& place, double topOffset)
{
    PrintableSize<T> size;
    size.left = T(place.left);
    size.top = T(place.top + topOffset);
    size.width = T(place.width);
    size.height = T(place.height);
    return size;
}

// A layout without a page setup counts as kind '1'; only kinds '4' and '6' refuse title texts.
bool takesTitleTexts(const ReportLayout& layout)
{
    const char kind = layout.pageSetup ? layout.pageSetup->reportKind : '1';
    return kind != '4' && kind != '6';
}

/// Refuses a second control of a name the form holds already.
void checkUnique(const ReportControls& form, const QString& name)
{
    // Called before form.add, so a clash stops the build and leaves the controls added so far on
    // the form.
    if (form.contains(name))
        throw std::runtime_error(
            QStringLiteral("ﾚｲｱｳﾄの項目名 %1 が重複しています。").arg(name).toStdString());
}

QImage loadPicture(const QString& file)
{
    // QImage detects the format from the bytes; an unreadable or undecodable file yields a null
    // image and aborts the load.
    const QImage picture = QImage::fromData(controls::PictureFileBytes(file));
    if (picture.isNull())
        throw std::runtime_error(
            QStringLiteral("画像ﾌｧｲﾙ %1 を読み込めません。").arg(file).toStdString());
    return picture;
}

} // namespace

LayoutControlBuilder::LayoutControlBuilder(LayoutLoadOptions options)
    : options_(std::move(options))
{
}

void LayoutControlBuilder::build(
    const ReportLayout& layout, const LayoutPlacement& placement, ReportControls& form)
{
    // The placement is only borrowed; every add method dereferences placement_, so they must run
    // inside build.
    placement_ = &placement;
    // This order fixes the running numbers in generated names and the order in which controls
    // reach the form and the stacking list.
    addShapes(layout, form);
    addPictures(layout, form);
    addFreeLabels(layout, form);
    addItemLabels(layout, form);
    addRuledGrids(layout, form);
    addDetailGrids(layout, form);
    addTakeOffGrids(layout, form);
    placement_ = nullptr;
}

QString LayoutControlBuilder::nextName(const char* prefix, const LayoutPlace& place)
{
    // Prefix, band, pattern and counter are joined with no separators. For example, band 2,
    // pattern 1 and a counter at 3 give "SPr214". The counter is shared by all prefixes.
    return QString::fromLatin1(prefix) + QString::number(place.band)
        + QString::number(place.pattern) + QString::number(++counter_);
}

void LayoutControlBuilder::stack(const LayoutPlace& place, const QString& name)
{
    stacking_.add(place.band, place.stackingOrder, name);
}

void LayoutControlBuilder::addShapes(const ReportLayout& layout, ReportControls& form)
{
    for (const formats::LayoutShape& record : layout.shapes) {
        reports::LayoutShape shape;
        shape.name = nextName("SPr", record.place);
        shape.size = sizeOf<double>(record.place, placement_->headingOffset(record.place));
        shape.pen
            = {colourOf(record.penColour), print::penStyleOf(record.penStyle), record.penWidth};
        shape.brush = {colourOf(record.brushColour), print::brushStyleOf(record.brushStyle)};
        // A kind outside 0 to 5 falls back to Rectangle.
        shape.kind = record.shapeKind >= 0 && record.shapeKind <= 5 ? ShapeKind(record.shapeKind)
                                                                    : ShapeKind::Rectangle;
        // Rectangle and LeftAndRight shapes lose one screen pixel of width, that is 254 tenths per
        // inch over the screen DPI (about 2.65 at 96 dpi). Rectangle and TopAndBottom shapes lose
        // one of height.
        if (shape.kind == ShapeKind::Rectangle || shape.kind == ShapeKind::LeftAndRight)
            shape.size.width -= 254.0 / print::kScreenDpi;
        if (shape.kind == ShapeKind::Rectangle || shape.kind == ShapeKind::TopAndBottom)
            shape.size.height -= 254.0 / print::kScreenDpi;
        // Shapes, pictures and labels take their band's carrier directly; only the grids ask the
        // placement for one.
        form.add(shape, LayoutPlacement::bandCarrier(record.place.band));
        stack(record.place, shape.name);
    }
}

void LayoutControlBuilder::addPictures(const ReportLayout& layout, ReportControls& form)
{
    for (const LayoutPicture& record : layout.pictures) {
        LayoutImage image;
        // A placeholder keeps a fixed name: "I" plus up to seven characters of its file name from
        // the second on.
        image.name = LayoutPictureFile::isItemPlaceholder(record.fileName)
            ? QStringLiteral("I") + record.fileName.mid(1, 7)
            : nextName("IPr", record.place);
        checkUnique(form, image.name);
        image.size = sizeOf<double>(record.place, placement_->headingOffset(record.place));
        image.autoSize = record.autoSize;
        image.stretch = record.stretch;
        // When toLoad gives no file, the image keeps a null picture and is still added and
        // stacked.
        const auto file
            = LayoutPictureFile::toLoad(options_.layoutFolder, record.fileName, layout.format);
        if (file)
            image.picture = loadPicture(*file);
        form.add(image, LayoutPlacement::bandCarrier(record.place.band));
        stack(record.place, image.name);
    }
}

void LayoutControlBuilder::addFreeLabels(const ReportLayout& layout, ReportControls& form)
{
    for (const LayoutFreeLabel& record : layout.freeLabels) {
        LayoutLabel label;
        label.name = nextName("LPr", record.place);
        label.caption = record.caption;
        label.size = sizeOf<double>(record.place, placement_->headingOffset(record.place));
        label.alignment = alignmentOf(record.alignment);
        label.font = fontOf(record.font);
        form.add(label, LayoutPlacement::bandCarrier(record.place.band));
        stack(record.place, label.name);
    }
}

void LayoutControlBuilder::addItemLabels(const ReportLayout& layout, ReportControls& form)
{
    const int kind = options_.printTitleKind;
    // Titles apply only when the layout takes them, the print title kind is 1 to 3, and that
    // kind's text set exists; kind - 1 then indexes titleTexts.
    const bool titles = takesTitleTexts(layout) && kind >= 1 && kind <= 3
        && layout.titleTexts[kind - 1].has_value();
    for (const LayoutItemLabel& record : layout.itemLabels) {
        LayoutLabel label;
        // The key is band * 10 + pattern (band 3, pattern 2 gives 32). A suffix of 0 adds nothing,
        // so it names the label just as no suffix would.
        label.name = itemLabelName(record.place.band * 10 + record.place.pattern, record.code)
            + (record.nameSuffix != 0 ? QString::number(record.nameSuffix) : QString());
        checkUnique(form, label.name);
        label.caption = QStringLiteral(" ");
        if (titles && record.code >= 7 && record.code <= 9)
            label.caption = (*layout.titleTexts[kind - 1])[record.code - 7];
        label.size = sizeOf<double>(record.place, placement_->headingOffset(record.place));
        label.alignment = alignmentOf(record.alignment);
        label.font = fontOf(record.font);
        label.autoSize = record.autoSize;
        label.yen = record.yen;
        label.comma = record.comma;
        label.characterSpacing = record.characterSpacing;
        label.wordWrap = record.wordWrap;
        if (record.code == 26)
            label.tag = record.alignment;
        // The item is added in the form DecimalCompanions returns it, so the label is not added
        // directly here; only the item's name is stacked.
        addWithCompanions(layout, record, label, form);
        stack(record.place, label.name);
    }
}

void LayoutControlBuilder::addWithCompanions(const ReportLayout& layout,
    const LayoutItemLabel& record, const LayoutLabel& label, ReportControls& form) const
{
    const bool split = layout.pageSetup && layout.pageSetup->splitDecimals;
    const DecimalCompanions companions(
        label, record.code, split, {options_.quantityDecimals, options_.unitPriceDecimals});
    const Carrier carrier = LayoutPlacement::bandCarrier(record.place.band);
    form.add(companions.item(), carrier);
    // A clashing companion throws after the item itself has already been added.
    for (const LayoutLabel& companion : companions.labels()) {
        checkUnique(form, companion.name);
        form.add(companion, carrier);
    }
}

void LayoutControlBuilder::addRuledGrids(const ReportLayout& layout, ReportControls& form)
{
    // Old-format layouts whose page setup is below format version 202 give column positions in
    // design-DPI pixels; all others use screen pixels.
    const bool designed = layout.format == LayoutFormat::Old && layout.pageSetup
        && layout.pageSetup->formatVersion < 202;
    const int dpi = designed ? options_.designDpi : print::kScreenDpi;
    for (const LayoutRuledGrid& record : layout.ruledGrids) {
        LineGrid grid(nextName("GPr", record.place));
        auto size = sizeOf<double>(record.place, placement_->headingOffset(record.place));
        GridClip clip;
        // The placement may adjust size and fill clip before both are stored in the grid.
        const Carrier carrier = placement_->placeRuledGrid(record.place, size, clip);
        grid.setSize(size);
        grid.setClip(clip);
        grid.setPens(pensOf(record.lines));
        grid.setColumnCount(record.lines.columnCount);
        grid.setRowCount(record.lines.rowCount);
        // Reads at most columnCount - 1 inner positions, and no more than the record holds.
        for (int j = 0; j + 1 < grid.columnCount() && j < int(record.columnPositions.size()); ++j) {
            const int pixels = record.columnPositions[j];
            grid.setColumnPixels(j, pixels);
            // For example, 100 pixels at 96 dpi is 26.458 mm, or 264.58 tenths, which rounds half
            // away from zero to 265.
            grid.setColumnTenths(j, print::RoundHalfAway(print::PixelsToMm(pixels, dpi) * 10.0));
        }
        form.add(grid, carrier);
        stack(record.place, grid.name());
    }
}

void LayoutControlBuilder::addDetailGrids(const ReportLayout& layout, ReportControls& form)
{
    for (const formats::LayoutDetailGrid& record : layout.detailGrids) {
        DetailGrid grid(nextName("MPr", record.place));
        auto size = sizeOf<std::int16_t>(record.place, placement_->headingOffset(record.place));
        const Carrier carrier = placement_->placeDetailGrid(record.place, size);
        grid.setSize(size);
        grid.setPens(pensOf(record.lines));
        grid.setColumnCount(record.lines.columnCount);
        grid.setRowCount(record.lines.rowCount);
        // Every stored width is set, whatever the column count.
        for (std::size_t j = 0; j < record.columnWidths.size(); ++j)
            grid.setColumnWidth(int(j), record.columnWidths[j]);
        form.add(grid, carrier);
        stack(record.place, grid.name());
    }
}

void LayoutControlBuilder::addTakeOffGrids(const ReportLayout& layout, ReportControls& form)
{
    for (const LayoutTakeOffGrid& record : layout.takeOffGrids) {
        TakeOffGrid grid(nextName("HPr", record.place));
        // No heading offset is applied, and the grid always goes onto the page carrier.
        auto size = sizeOf<double>(record.place, 0);
        placement_->placeTakeOffGrid(record.place, size);
        grid.setSize(size);
        grid.setPens(pensOf(record.lines));
        grid.setColumnCount(record.lines.columnCount);
        grid.setRowCount(record.lines.rowCount);
        // Columns 0 and 1 keep their widths. From column 2 on, even indexes take the even width
        // and odd indexes the odd width; five columns set 2 and 4 even and 3 odd.
        for (int i = 2; i < grid.columnCount(); ++i)
            grid.setColumnWidth(i, i % 2 == 0 ? record.evenColumnWidth : record.oddColumnWidth);
        form.add(grid, Carrier::Page);
        stack(record.place, grid.name());
    }
}

} // namespace rova::reports
