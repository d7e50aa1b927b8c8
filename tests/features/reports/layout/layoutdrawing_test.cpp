// The drawing library on a recorder at 254 dpi, where a tenth of a millimetre is one pixel.
#include "features/reports/layout/gridrules.h"
#include "features/reports/layout/layoutgeometry.h"
#include "features/reports/layout/layoutlabeldrawing.h"
#include "features/reports/layout/layoutshapedrawing.h"
#include "features/reports/layout/printednumberfit.h"
#include "features/reports/layout/reportcontrols.h"
#include "platform/print/deviceunits.h"
#include "platform/print/recordingpagesink.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <climits>

using namespace rova::reports;
using namespace rova::print;
using namespace Qt::StringLiterals;
using Kind = CanvasOperation::Kind;

namespace {

class LayoutDrawingTest : public ::testing::Test {
protected:
    // The recording sink stores each canvas call as an operation instead of drawing. At the
    // default 254 dpi, tenths of a millimetre map one to one onto device pixels, so the expected
    // positions below read as tenths. The offset is the printer's physical offset, which is
    // subtracted from positions. The page is begun here so that canvas() and ops() always have a
    // current page.
    explicit LayoutDrawingTest(int dpi = 254, QPoint offset = {})
        : sink(dpi, offset)
    {
        sink.begin(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), {});
    }

    Canvas& canvas() { return sink.canvas(); }
    // Only the last begun page is read, so each test's operations must all land on it.
    const std::vector<CanvasOperation>& ops() const { return sink.pages().back().operations; }
    std::vector<CanvasOperation> opsOf(Kind kind) const
    {
        std::vector<CanvasOperation> result;
        for (const CanvasOperation& op : ops())
            if (op.kind == kind)
                result.push_back(op);
        return result;
    }
    // Keeps lines whose ends share a y, in drawing order. Grid tests therefore compare the row
    // rules first and then the top and bottom edges.
    std::vector<int> horizontalRuleYs() const
    {
        std::vector<int> ys;
        for (const CanvasOperation& op : opsOf(Kind::Line))
            if (op.from.y() == op.to.y())
                ys.push_back(op.from.y());
        return ys;
    }

    // The drawing tests expect this label at left 100, top 200, with a right edge of 500 and a
    // height of 45. The name is a fixed value the tests never check.
    static LayoutLabel label(const QString& caption, TextAlignment alignment = TextAlignment::Left)
    {
        LayoutLabel l;
        l.name = u"KPr11001"_s;
        l.caption = caption;
        l.size = {45, 100, 200, 400};
        l.alignment = alignment;
        l.font = Font{u"ＭＳ 明朝"_s, 10};
        return l;
    }

    // The form carries the cancel tag that every drawing call consults.
    ReportControls form;
    RecordingPageSink sink;
};

// A device whose physical offset is 30 pixels across and 40 down.
class OffsetDevice : public LayoutDrawingTest {
protected:
    OffsetDevice()
        : LayoutDrawingTest(254, QPoint(30, 40))
    {
    }
};

// At 360 dpi a tenth of a millimetre is no longer one pixel, which exercises pen widening.
class PrinterOf360Dpi : public LayoutDrawingTest {
protected:
    PrinterOf360Dpi()
        : LayoutDrawingTest(360)
    {
    }
};

} // namespace

TEST_F(LayoutDrawingTest, ALabelIsDrawnAtItsPositionMovedByTheOffsets)
{
    // Of the tenth-millimetre offsets, the first moves the label down and the second moves it
    // right. That gives from (100 + 10, 200 + 50) and rect {110, 250, 510, 295}.
    DrawLayoutLabel(form, canvas(), label(u"御見積書"_s), LabelOffsets::TenthMm, 50, 10);
    ASSERT_EQ(ops().size(), 1u);
    const CanvasOperation& text = ops()[0];
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.text, u"御見積書"_s);
    EXPECT_EQ(text.from, QPoint(110, 250));
    EXPECT_EQ(text.rect, (DeviceRect{110, 250, 510, 295}));
    EXPECT_EQ(text.font.points, 10);
    EXPECT_EQ(text.brush.style, BrushStyle::Clear) << "labels are transparent";
}

TEST_F(OffsetDevice, PositionsLoseThePrintersPhysicalOffset)
{
    // With no offsets, the label at (100, 200) minus the device offset (30, 40) is (70, 160). The
    // second call then adds 3 across and 7 down in raw pixels, giving (73, 167).
    DrawLayoutLabel(form, canvas(), label(u"x"_s), LabelOffsets::TenthMm, 0, 0);
    DrawLayoutLabel(form, canvas(), label(u"y"_s), LabelOffsets::DevicePixels, 7, 3);
    EXPECT_EQ(ops()[0].from, QPoint(70, 160));
    EXPECT_EQ(ops()[1].from, QPoint(73, 167)) << "pixel offsets are added after converting";
}

// A damaged layout's rows times their height put a page grid kilometres down: its rectangle
// is drawn that far down, whole (its bottom below its top), while a page's own places convert
// as ever.
TEST(LayoutGeometry, APlaceFarBeyondThePageStaysARectangle)
{
    // At 1200 dpi, 254 and 508 tenths become 1200 and 2400 pixels, less the 30 and 40 offset. The
    // other two values, 2540 and 127, become an extent of 12000 by 600.
    const DeviceMetrics printer{1200, 1200, 30, 40};
    const DeviceRect onPage = deviceRectOf(printer, {254, 508, 2540, 127}, 0, 0);
    EXPECT_EQ(onPage, (DeviceRect{1200 - 30, 2400 - 40, 1170 + 12000, 2360 + 600}));
    // The middle dy is chosen so that converting it at 1200 dpi lands exactly on INT_MAX pixels.
    // The other two probe just under the limit on both sides. The height must still equal
    // converting 32767 on its own.
    for (const double dy : {2.147e9, 2147483647.0 * 254 / 1200, -2.147e9}) {
        SCOPED_TRACE(dy);
        const DeviceRect far = deviceRectOf(printer, {0, 0, 100, 32767}, dy, 0);
        EXPECT_LT(far.top, far.bottom);
        EXPECT_LT(far.left, far.right);
        EXPECT_EQ(far.bottom - far.top, TenthMmToDeviceY(1200, 32767));
    }
}

TEST_F(LayoutDrawingTest, RightAndCentredLabelsAlignTheirText)
{
    const QString text = u"12,345"_s;
    canvas().setFont(label(text).font);
    // Measured with the label's font on the same canvas, so the expected x values use the exact
    // extent the drawing code sees.
    const int width = canvas().textExtent(text).width();
    DrawLayoutLabel(form, canvas(), label(text, TextAlignment::Right), LabelOffsets::TenthMm, 0, 0);
    DrawLayoutLabel(
        form, canvas(), label(text, TextAlignment::Centre), LabelOffsets::TenthMm, 0, 0);
    EXPECT_EQ(ops()[0].from.x(), 500 - width);
    // Centring uses integer division of the box's left 100 plus the right-aligned start.
    EXPECT_EQ(ops()[1].from.x(), (100 + 500 - width) / 2);
}

TEST_F(LayoutDrawingTest, NumericCaptionsGetTheirGroupingAndYenSign)
{
    LayoutLabel amount = label(u"1234567"_s);
    // With both flags set the amount is grouped and then prefixed, as FormatNumericCaption does.
    amount.comma = amount.yen = true;
    DrawLayoutLabel(form, canvas(), amount, LabelOffsets::TenthMm, 0, 0);
    DrawLayoutLabel(form, canvas(), label(u"単価\\500"_s), LabelOffsets::TenthMm, 0, 0);
    EXPECT_EQ(ops()[0].text, u"¥1,234,567"_s);
    EXPECT_EQ(ops()[1].text, u"単価¥500"_s) << "the CP932 yen byte prints as the yen sign";
}

// A number too wide for its box takes the largest size at which it fits, from any size it
// starts at, a damaged one too; past the legible size its box fills with "#".
TEST_F(LayoutDrawingTest, ANumberTakesTheLargestSizeThatFitsFromAnySize)
{
    const QString number = u"1,234,567"_s;
    const auto widthAt = [&](int points) {
        canvas().setFont(Font{u"ＭＳ 明朝"_s, points});
        return canvas().textExtent(number).width();
    };
    // The box is the number's width at 20 points, so 20 is the largest size that fits. Starts
    // below 20 keep their size, and every larger start, up to INT_MAX, settles at 20.
    const int box = widthAt(20);
    for (const int start : {12, 20, 21, 72, 1190, 1828716554, INT_MAX}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(fitNumberToWidth(canvas(), Font{u"ＭＳ 明朝"_s, start}, number, box), number);
        // The chosen size is read back from the canvas, where fitNumberToWidth leaves the font it
        // settled on.
        const int chosen = canvas().font().points;
        EXPECT_EQ(chosen, std::min(start, 20));
    }
    // A box as wide as the number at 3 points is expected to fit no size down to the legible
    // floor. The result is then all '#', and the canvas is left at kLegibleNumberPoints.
    const QString hashes
        = fitNumberToWidth(canvas(), Font{u"ＭＳ 明朝"_s, INT_MAX}, number, widthAt(3));
    EXPECT_EQ(hashes, QString(hashes.size(), u'#'));
    EXPECT_EQ(canvas().font().points, kLegibleNumberPoints);
}

TEST_F(LayoutDrawingTest, AutoSizeLabelsTakeTheSizeOfTheirText)
{
    const QString text = u"12345678901234567890123456789012345"_s;
    canvas().setFont(label(text).font);
    const QSize extent = canvas().textExtent(text);
    // The 35 digits must be wider than the 400-tenth box, or autoSize would have nothing to grow.
    ASSERT_GT(extent.width(), 400);
    LayoutLabel right = label(text, TextAlignment::Right);
    right.autoSize = true;
    DrawLayoutLabel(form, canvas(), right, LabelOffsets::TenthMm, 0, 0);
    EXPECT_EQ(ops()[0].rect.right, 500) << "a right-aligned label keeps its right edge";
    EXPECT_EQ(ops()[0].rect.left, 500 - extent.width());
    EXPECT_EQ(ops()[0].rect.bottom, 200 + extent.height());
    LayoutLabel centred = label(text, TextAlignment::Centre);
    centred.autoSize = true;
    DrawLayoutLabel(form, canvas(), centred, LabelOffsets::TenthMm, 0, 0);
    // A centred label grows by half the excess on each side: left = 100 − (width − 400) / 2.
    EXPECT_EQ(ops()[1].rect.left, 100 - (extent.width() - 400) / 2);
}

TEST_F(LayoutDrawingTest, LineBreaksAndWordWrapLayTheTextOutWithoutSpacing)
{
    // The CR LF makes the memo multi-line. It is expected as TextInRect with its spacing dropped
    // to 0 and word breaking off. The single-line label keeps its spacing, scaled up for the
    // device.
    LayoutLabel memo = label(u"一行目\r\n二行目"_s, TextAlignment::Centre);
    memo.characterSpacing = 2;
    DrawLayoutLabel(form, canvas(), memo, LabelOffsets::TenthMm, 0, 0);
    LayoutLabel spaced = label(u"間隔"_s);
    spaced.characterSpacing = 2;
    DrawLayoutLabel(form, canvas(), spaced, LabelOffsets::TenthMm, 0, 0);
    EXPECT_EQ(ops()[0].kind, Kind::TextInRect);
    EXPECT_EQ(ops()[0].characterSpacing, 0);
    EXPECT_EQ(ops()[0].alignment, TextAlignment::Centre);
    EXPECT_FALSE(ops()[0].wordBreak);
    EXPECT_EQ(ops()[1].characterSpacing, 5) << "2 screen pixels at 254 dpi";
}

TEST_F(LayoutDrawingTest, AnUnderlinedFontGrowsTheRectangleFourPixels)
{
    LayoutLabel underlined = label(u"x"_s);
    underlined.font.underline = true;
    DrawLayoutLabel(form, canvas(), underlined, LabelOffsets::TenthMm, 0, 0);
    // The bottom is 200 + 45 + 4 = 249.
    EXPECT_EQ(ops()[0].rect.bottom, 249);
}

TEST_F(LayoutDrawingTest, TheColourVariantReplacesTheFontColour)
{
    // The final flag chooses the colour: true applies red, and false leaves the label font's
    // black.
    DrawLayoutLabelInColour(
        form, canvas(), label(u"-5"_s), LabelOffsets::TenthMm, 0, 0, Qt::red, true);
    DrawLayoutLabelInColour(
        form, canvas(), label(u"-5"_s), LabelOffsets::TenthMm, 0, 0, Qt::red, false);
    EXPECT_EQ(ops()[0].font.colour, QColor(Qt::red));
    EXPECT_EQ(ops()[1].font.colour, QColor(Qt::black));
}

TEST_F(LayoutDrawingTest, ACancelledRunDrawsNothing)
{
    // With a cancel tag set, labels, shapes, both grid kinds and grid fills are all expected to
    // record nothing.
    form.setCancelTag(1);
    DrawLayoutLabel(form, canvas(), label(u"x"_s), LabelOffsets::TenthMm, 0, 0);
    LayoutShape box;
    DrawLayoutShape(form, canvas(), box, 0, 0);
    DrawLineGrid(form, canvas(), LineGrid(), true, 0, 0);
    DrawPageDetailGrid(form, canvas(), DetailGrid(), true, 0, 0);
    FillLineGridArea(form, canvas(), LineGrid(), 0, 0, 0);
    EXPECT_TRUE(ops().empty());
}

TEST_F(LayoutDrawingTest, ShapesDrawTheirEdges)
{
    LayoutShape shape;
    shape.size = {100, 10, 20, 300};
    shape.brush = {Qt::white, BrushStyle::Solid};
    // The offset of 5 moves the shape down: the fill spans rows 20 + 5 to 25 + 100 and columns 10
    // to 10 + 300. The default kind adds 4 edge lines.
    DrawLayoutShape(form, canvas(), shape, 5, 0);
    ASSERT_EQ(opsOf(Kind::FillRect).size(), 1u);
    EXPECT_EQ(opsOf(Kind::FillRect)[0].rect, (DeviceRect{10, 25, 310, 125}));
    EXPECT_EQ(opsOf(Kind::Line).size(), 4u);
    const std::pair<ShapeKind, int> lines[] = {{ShapeKind::VerticalLine, 1},
        {ShapeKind::HorizontalLine, 1}, {ShapeKind::TopAndBottom, 2}, {ShapeKind::LeftAndRight, 2}};
    // Each kind draws on its own fresh sink so that counts do not mix. The brush is still solid
    // here, so these counts show that only the default kind fills.
    for (const auto& [kind, count] : lines) {
        RecordingPageSink other(254);
        other.begin(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), {});
        shape.kind = kind;
        DrawLayoutShape(form, other.canvas(), shape, 0, 0);
        EXPECT_EQ(other.pages()[0].operations.size(), std::size_t(count)) << int(kind);
    }
}

TEST_F(PrinterOf360Dpi, ThinPensAreWidenedForTheDevice)
{
    LayoutShape shape;
    shape.kind = ShapeKind::HorizontalLine;
    shape.pen.width = 2;
    DrawLayoutShape(form, canvas(), shape, 0, 0);
    // At 360 dpi a 2-pixel pen is expected at 6, while a 4-pixel pen stays 4.
    EXPECT_EQ(opsOf(Kind::Line)[0].pen.width, 6);
    shape.pen.width = 4;
    DrawLayoutShape(form, canvas(), shape, 0, 0);
    EXPECT_EQ(opsOf(Kind::Line)[1].pen.width, 4);
}

TEST_F(LayoutDrawingTest, RowRulesOfARuledGridShareTheRemainingHeight)
{
    LineGrid grid;
    // The grid is 10 tenths high, so 10 pixels tall at 254 dpi.
    grid.setSize({10, 0, 0, 200});
    grid.setColumnCount(1);
    grid.setRowCount(3);
    DrawLineGrid(form, canvas(), grid, true, 0, 0);
    // 10 / 3 rounds to 3; the 7 left over two rows is 3.5, which rounds to even 4.
    EXPECT_EQ(horizontalRuleYs(), (std::vector<int>{3, 7, 0, 10}));
    // The grid drawing restores the canvas pen to width 1 when it finishes.
    EXPECT_EQ(canvas().pen().width, 1) << "the pen is reset";
}

TEST_F(LayoutDrawingTest, ColumnRulesStopAtTheRightEdgeAndALowerLimitCutsTheGrid)
{
    LineGrid grid;
    grid.setSize({300, 100, 1000, 500});
    grid.setColumnCount(3);
    // Column lines sit at 100 + 200 = 300 and 100 + 600 = 700. The second falls past the right
    // edge, 100 + 500 − 1 = 599, so only the edges 100 and 599 follow.
    grid.setColumnTenths(0, 200);
    grid.setColumnTenths(1, 600);
    // The clip's 1200 replaces the grid's own bottom of 1000 + 300 = 1300.
    grid.setClip({0, 0, 0, 1200});
    DrawLineGrid(form, canvas(), grid, false, 0, 0);
    std::vector<int> xs;
    for (const CanvasOperation& op : opsOf(Kind::Line))
        if (op.from.x() == op.to.x())
            xs.push_back(op.from.x());
    EXPECT_EQ(xs, (std::vector<int>{300, 100, 599})) << "600 lies beyond the right edge 599";
    EXPECT_EQ(opsOf(Kind::Line).back().from.y(), 1200) << "the bottom edge sits at the limit";
    EXPECT_TRUE(opsOf(Kind::FillRect).empty()) << "no fill asked";
}

TEST_F(LayoutDrawingTest, DetailGridsRuleTheirColumnsByWidth)
{
    DetailGrid grid;
    grid.setSize({100, 50, 0, 600});
    grid.setColumnCount(3);
    // Widths of 20 and 30 mm are 200 and 300 tenths. The rules fall at 50 + 200 = 250 and 250 +
    // 300 = 550, then the edges follow at 50 and 650.
    grid.setColumnWidth(0, 20);
    grid.setColumnWidth(1, 30);
    grid.setRowCount(3);
    DrawBandDetailGrid(form, canvas(), grid, false, 0, 0);
    std::vector<int> xs;
    for (const CanvasOperation& op : opsOf(Kind::Line))
        if (op.from.x() == op.to.x())
            xs.push_back(op.from.x());
    EXPECT_EQ(xs, (std::vector<int>{250, 550, 50, 650}));
    // The 100-pixel height splits into three rows, with rules at 33 and 67.
    EXPECT_EQ(horizontalRuleYs(), (std::vector<int>{33, 67, 0, 100}));
}

TEST_F(LayoutDrawingTest, PageDetailGridsAreOnePixelNarrowerAndSpreadTheirRows)
{
    DetailGrid grid;
    grid.setSize({10, 0, 0, 600});
    grid.setColumnCount(1);
    grid.setRowCount(4);
    DrawPageDetailGrid(form, canvas(), grid, false, 0, 0);
    // 10 / 4 = 2.5 -> 3, 7 / 3 -> 2, 5 / 2 = 2.5 -> 3: half away from zero here.
    EXPECT_EQ(horizontalRuleYs(), (std::vector<int>{3, 5, 8, 0, 10}));
    // The page variant ends its rules at 599 where a band grid would reach 600.
    EXPECT_EQ(opsOf(Kind::Line)[0].to.x(), 599);
}

TEST_F(LayoutDrawingTest, GridAreasFillFromTheLowerOfTheirTopAndTheMinimum)
{
    LineGrid grid;
    grid.setSize({100, 0, 200, 300});
    // Only a solid light-grey brush is set, so the fill is the sole operation of interest.
    grid.setPens({Brush{Qt::lightGray, BrushStyle::Solid}});
    FillLineGridArea(form, canvas(), grid, 250, 0, 0);
    FillLineGridArea(form, canvas(), grid, 50, 0, 0);
    // A minimum of 250 lies below the top of 200, so the fill starts at 250 and keeps the
    // 100-pixel height, reaching 350. A minimum of 50 lies above the top, so the fill keeps 200 to
    // 300. Both stop one pixel short, at 299.
    EXPECT_EQ(opsOf(Kind::FillRect)[0].rect, (DeviceRect{0, 250, 299, 350}));
    EXPECT_EQ(opsOf(Kind::FillRect)[1].rect, (DeviceRect{0, 200, 299, 300}));
}
