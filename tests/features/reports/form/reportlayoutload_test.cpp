// Loading a layout into the report form base: names and companions of the item labels, the
// band tables of every pattern, carriers and stacking, page-level grids, and the layouts that
// are refused.
#include "../reportlayoutfixture.h"
#include "features/reports/form/reportform.h"
#include "formats/reportlayoutencoder.h"
#include "model/coveritemsources.h"
#include "model/schema/fieldnames.h"
#include "platform/print/canvas.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;

namespace {

/// The width of `text` in ＭＳ 明朝 10 points on the screen, in tenths of a millimetre.
double screenTenths(const QString& text)
{
    print::Canvas screen(nullptr, print::DeviceMetrics{96, 96, 0, 0, 0, 0});
    screen.setFont(print::Font{u"ＭＳ 明朝"_s, 10});
    return screen.textExtent(text).width() * 254.0 / 96;
}

QStringList namesOn(const ReportForm& form, Carrier carrier)
{
    QStringList names;
    for (const ControlRef& control : form.controls().carried(carrier))
        names << nameOf(control);
    return names;
}

std::string messageOf(const std::function<void()>& load)
{
    try {
        load();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

} // namespace

// placeOf takes band, pattern, left, top and width, and the label name joins "KPr", band, pattern
// and the three-digit code: band 2, pattern 1, code 27 gives KPr21027. The fourth itemLabelOf
// argument is the alignment checked through tag, and the fifth, 1, shows up as the trailing "1" of
// KPr210261.
TEST(ReportLayoutLoad, ItemLabelsAreNamedByBandPatternAndCodeWithTheirCompanions)
{
    formats::ReportLayout layout = layoutOf();
    layout.pageSetup->splitDecimals = true;
    layout.itemLabels = {itemLabelOf(placeOf(2, 1, 700, 0, 185), 27, 1),
        itemLabelOf(placeOf(2, 1, 900, 0, 200), 29, 1),
        itemLabelOf(placeOf(2, 1, 1100, 0, 200), 30, 1),
        itemLabelOf(placeOf(2, 1, 0, 0, 600), 26, 2),
        itemLabelOf(placeOf(2, 1, 0, 0, 600), 26, 0, 1),
        itemLabelOf(placeOf(3, 2, 0, 0, 300), 46, 0)};
    ReportForm form;
    // Three quantity decimals and one unit-price decimal set how wide each right-hand decimal
    // companion gets; the loaded file name only names the layout.
    form.loadLayout(layout, u"x.rp5"_s, {.quantityDecimals = 3, .unitPriceDecimals = 1});
    const ReportControls& c = form.controls();

    ASSERT_TRUE(c.label(u"KPr21027"_s));
    EXPECT_EQ(c.label(u"KPr21027"_s)->caption, u" "_s)
        << "nothing prints until the report fills it";
    // With three quantity decimals, the width of ".000" in the screen font is cut from the right
    // of the 185-wide label. The B companion takes that strip: it starts at 700 + 185 - part and
    // is part wide.
    const double quantityPart = screenTenths(u".000"_s);
    EXPECT_DOUBLE_EQ(c.label(u"KPr21027"_s)->size.width, 185 - quantityPart);
    const LayoutLabel* decimals = c.label(u"KPr21027B"_s);
    ASSERT_TRUE(decimals);
    EXPECT_DOUBLE_EQ(decimals->size.left, 700 + 185 - quantityPart);
    EXPECT_DOUBLE_EQ(decimals->size.width, quantityPart);
    ASSERT_TRUE(c.label(u"KPr21027C"_s));
    EXPECT_DOUBLE_EQ(c.label(u"KPr21027C"_s)->size.width, 185)
        << "the whole value keeps the bounds";

    // One unit-price decimal gives ".0"; code 29 gets both companions, like 27.
    EXPECT_DOUBLE_EQ(c.label(u"KPr21029B"_s)->size.width, screenTenths(u".0"_s));
    EXPECT_TRUE(c.label(u"KPr21029C"_s));
    // Code 30 keeps its whole-value C companion, but gets no B strip.
    EXPECT_TRUE(c.label(u"KPr21030C"_s)) << "the amount always has its whole value";
    EXPECT_FALSE(c.label(u"KPr21030B"_s));
    EXPECT_EQ(c.label(u"KPr21026"_s)->tag, 2) << "item 026 keeps its alignment";
    EXPECT_TRUE(c.label(u"KPr210261"_s)) << "a suffix tells two labels of one code apart";
    EXPECT_TRUE(c.label(u"KPr32046"_s));
    EXPECT_FALSE(c.label(u"KPr32046B"_s)) << "left-aligned: no split";
    // Companions share the detail-band carrier of the label they come from.
    for (const char* name : {"KPr21027", "KPr21027B", "KPr21027C", "KPr32046"})
        EXPECT_EQ(c.carrierOf(QString::fromLatin1(name)), Carrier::DetailBand) << name;
}

// Zero decimals leave no strip to cut, so the label keeps its full 185 and neither companion is
// made, even with splitting on.
TEST(ReportLayoutLoad, NoDecimalsNoSplit)
{
    formats::ReportLayout layout = layoutOf();
    layout.pageSetup->splitDecimals = true;
    layout.itemLabels = {itemLabelOf(placeOf(2, 1, 700, 0, 185), 27, 1)};
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {.quantityDecimals = 0});
    EXPECT_DOUBLE_EQ(form.controls().label(u"KPr21027"_s)->size.width, 185);
    EXPECT_FALSE(form.controls().label(u"KPr21027B"_s));
    EXPECT_FALSE(form.controls().label(u"KPr21027C"_s));
}

TEST(ReportLayoutLoad, BandTablesGiveEveryPatternItsHeightsRowsAndDrawnPatterns)
{
    // Kind '1' with 0 first-page rows and 20 following rows: the table below expects 0 rows for
    // pattern 1 and 20 for pattern 2, and coverPage() holds for this layout.
    formats::ReportLayout layout = layoutOf('1', 0, 20);
    layout.pageSetup->ownPattern2[0] = true; // the page header has its own pattern 2
    std::array<formats::LayoutPattern, 5> patterns;
    // The rows expected for pattern 3 (header 400, heading 90, 15 rows) show that patterns[0]
    // defines pattern 3.
    patterns[0] = {u"見出し大"_s, {400, 60, 120, 90}, 15, {true, false, false, true}};
    layout.patterns = patterns; // patterns 4 to 7 undefined
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {});
    const ReportBandTables& t = form.tables();

    EXPECT_TRUE(t.coverPage());
    struct Case {
        int pattern;
        int header, heading; // H of the top band rows
        int rows; // W
        int drawnHeader, drawnHeading, drawnDetail, drawnFoot; // P
    };
    // Pattern 2 has a 200 header only because ownPattern2[0] is set. Pattern 5 is undefined and
    // matches pattern 2 in every column, drawn patterns included.
    const Case cases[] = {
        {1, 300, 80, 0, 1, 1, 1, 1},
        {2, 200, 80, 20, 2, 1, 1, 1},
        {3, 400, 90, 15, 3, 3, 1, 1},
        {5, 200, 80, 20, 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(t.height(BandRow::PageHeader, c.pattern), c.header);
        EXPECT_EQ(t.height(BandRow::ColumnHeading, c.pattern), c.heading);
        EXPECT_EQ(t.rows(c.pattern), c.rows);
        EXPECT_EQ(t.drawnPattern(BandRow::PageHeader, c.pattern), c.drawnHeader);
        EXPECT_EQ(t.drawnPattern(BandRow::ColumnHeading, c.pattern), c.drawnHeading);
        EXPECT_EQ(t.drawnPattern(BandRow::Detail, c.pattern), c.drawnDetail);
        EXPECT_EQ(t.drawnPattern(BandRow::PageFoot, c.pattern), c.drawnFoot);
    }
    // Pattern 3 defines its own header and heading, but its detail and foot rows fall back to the
    // shared heights 50 and 100. The detail height is also what detailLineHeight reports.
    EXPECT_EQ(t.height(BandRow::Detail, 3), 50) << "a band row without its own pattern 3";
    EXPECT_EQ(t.height(BandRow::PageFoot, 3), 100);
    EXPECT_EQ(form.detailLineHeight(), 50);
}

TEST(ReportLayoutLoad, StackingOrdersEachCarrierByBandThenOrder)
{
    formats::ReportLayout layout = layoutOf();
    layout.pageSetup->splitDecimals = true;
    // The seventh placeOf argument is the order within the band; this band-4 shape has order 3.
    layout.shapes.push_back({placeOf(4, 1, 0, 0, 100, 10, 3)});
    layout.freeLabels = {freeLabelOf(placeOf(1, 1, 0, 0, 100, 45, 5), u"表題"_s),
        freeLabelOf(placeOf(1, 1, 0, 50, 100, 45, 2), u"番号"_s)};
    layout.itemLabels = {itemLabelOf(placeOf(2, 1, 700, 0, 185, 45, 9), 27, 1),
        itemLabelOf(placeOf(2, 1, 0, 0, 600, 45, 1), 26)};
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {});

    // Made in the order shape (4003), 表題 (1005), 番号 (1002); keys sort 1002, 1005, 4003: on
    // the page-header carrier every band-1 control comes before every band-4 control.
    EXPECT_EQ(
        namesOn(form, Carrier::PageHeader), (QStringList{u"LPr113"_s, u"LPr112"_s, u"SPr411"_s}));
    // Code 026 (order 1) comes before 027 (order 9), and 027's B and C companions come right after
    // 027, ahead of any later label.
    EXPECT_EQ(namesOn(form, Carrier::DetailBand),
        (QStringList{u"KPr21026"_s, u"KPr21027"_s, u"KPr21027B"_s, u"KPr21027C"_s}))
        << "companions follow their label";
    // The shape was placed at top 0 in band 4; the expected 300 is that top moved down by pattern
    // 1's page header height.
    EXPECT_EQ(form.controls().shapes().front()->size.top, 300) << "the heading is below the header";
}

TEST(ReportLayoutLoad, EstimateDetailGridsBelongToThePageBelowTheHeaderBands)
{
    formats::ReportLayout layout = layoutOf('1');
    formats::LayoutRuledGrid ruled;
    // The band-2 ruled grid goes on the page carrier because the kind is '1'; the band-1 copy
    // below stays with the page header.
    ruled.place = placeOf(2, 1, 20, 7, 1800, 1500);
    ruled.lines.columnCount = 3;
    layout.ruledGrids = {ruled};
    ruled.place = placeOf(1, 1, 20, 7, 1800, 100);
    layout.ruledGrids.push_back(ruled);
    formats::LayoutDetailGrid detail;
    detail.place = placeOf(2, 2, 30, 0, 1800, 1000);
    layout.detailGrids = {detail};
    formats::LayoutTakeOffGrid takeOff;
    takeOff.place = placeOf(3, 1, 10, 40, 500, 200);
    layout.takeOffGrids = {takeOff};
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {});
    const ReportControls& c = form.controls();

    EXPECT_EQ(namesOn(form, Carrier::Page), (QStringList{u"GPr211"_s, u"MPr223"_s, u"HPr314"_s}));
    // The left of 20 becomes 120, moved right by 100.
    EXPECT_EQ(c.lineGrids()[0]->size().left, 120);
    // The expected top adds 100, pattern 1's header height 300 and its heading height 80; the
    // grid's own top of 7 is dropped.
    EXPECT_EQ(c.lineGrids()[0]->size().top, 100 + 300 + 80) << "the grid's own top is replaced";
    EXPECT_EQ(c.carrierOf(u"GPr112"_s), Carrier::PageHeader);
    // The pattern-2 detail grid uses pattern 2's 200 header in place of pattern 1's 300.
    EXPECT_EQ(c.detailGrids()[0]->size().top, 100 + 200 + 80) << "the heights of its pattern";
    // Unlike the ruled grid, the band-3 take-off grid keeps its own top of 40, and it is placed
    // below 100 plus the 380 of pattern 1's header and heading.
    EXPECT_EQ(c.takeOffGrids()[0]->size().top, 40 + 100 + 380);
    EXPECT_TRUE(form.tables().pageGrids().byBand[1]) << "a detail grid of pattern 2";
    EXPECT_FALSE(form.tables().pageGrids().byBand[0]);

    // The same grids under kind '2', to show the page carrier is kept for kind '1'.
    formats::ReportLayout list = layout;
    list.pageSetup->reportKind = '2';
    ReportForm other;
    other.loadLayout(list, u"x.rp5"_s, {});
    EXPECT_EQ(other.controls().carrierOf(u"GPr211"_s), Carrier::DetailBand)
        << "only estimates put their ruled detail grids on the page";
}

TEST(ReportLayoutLoad, ThePictureItemGivesItsLabelItsSize)
{
    formats::ReportLayout layout = layoutOf();
    formats::LayoutPicture picture;
    picture.place = placeOf(2, 1, 0, 0, 300, 240);
    // The picture's file name matches the label's name KPr21293; the picture becomes control
    // IPr21293.
    picture.fileName = u"KPr21293"_s;
    layout.pictures = {picture};
    layout.itemLabels = {itemLabelOf(placeOf(2, 1, 0, 0, 100, 45), 293)};
    ReportForm form;
    form.loadLayout(layout, u"x.rp5"_s, {});
    ASSERT_TRUE(form.controls().find(u"IPr21293"_s));
    const LayoutLabel* label = form.controls().label(u"KPr21293"_s);
    // The label was laid out 100 by 45 but takes the picture's 300 by 240.
    EXPECT_EQ(label->size.width, 300);
    EXPECT_EQ(label->size.height, 240);
}

TEST(ReportLayoutLoad, OldLayoutsDeriveTheirOwnPatternsFromTheirControls)
{
    // Old format, 30 first-page rows and 35 on later pages, with only the first two bandHeights
    // rows set: header heights 250 and 150, and a line height of 60.
    formats::ReportLayout layout = layoutOf('1', 30, 35);
    layout.format = formats::LayoutFormat::Old;
    layout.pageSetup->bandHeights = {}; // .vrp: header heights and the line height only
    layout.pageSetup->bandHeights[0] = {250, 150};
    layout.pageSetup->bandHeights[1] = {60, 60};
    layout.freeLabels = {freeLabelOf(placeOf(1, 2), u"続き"_s)};
    formats::LayoutRuledGrid grid;
    grid.place = placeOf(3, 1, 0, 5, 1800, 100);
    layout.ruledGrids = {grid};
    ReportForm form;
    form.loadLayout(layout, u"x.vrp"_s, {});
    const ReportBandTables& t = form.tables();

    // Only the page header of pattern 2 counts as its own layout, since the band-1 free label is
    // the only control placed on pattern 2.
    EXPECT_TRUE(t.ownLayout(BandRow::PageHeader, 2));
    EXPECT_FALSE(t.ownLayout(BandRow::Detail, 2));
    EXPECT_EQ(t.drawnPattern(BandRow::PageHeader, 2), 2);
    // Pattern 4 has no controls of its own, so its page header is drawn from pattern 2.
    EXPECT_EQ(t.drawnPattern(BandRow::PageHeader, 4), 2);
    EXPECT_EQ(t.height(BandRow::PageHeader, 2), 150);
    EXPECT_EQ(t.rows(6), 35);
    const LineGrid& foot = *form.controls().lineGrids().front();
    EXPECT_EQ(form.controls().carrierOf(foot.name()), Carrier::Page);
    // 100 + 250 + 30 × 60 = 2150: the top offset, the first page header and 30 rows of 60.
    const double firstPageBottom = 100 + 250 + 30 * 60;
    // The band-3 ruled grid lands on the page carrier at its own top of 5 below the first page's
    // rows, and it is clipped at that same bottom.
    EXPECT_EQ(foot.size().top, 5 + firstPageBottom) << "below the first page's rows";
    EXPECT_EQ(foot.clip().top, firstPageBottom);
}

TEST(ReportLayoutLoad, LayoutsThatCannotPrintAreRefusedWithAMessage)
{
    formats::ReportLayout twice = layoutOf();
    // Both labels share code 27 in band 2, pattern 1 with no suffix, so both would be named
    // KPr21027.
    twice.itemLabels = {itemLabelOf(placeOf(2, 1), 27), itemLabelOf(placeOf(2, 1), 27)};
    ReportForm form;
    // messageOf catches only std::runtime_error; another exception type would escape and fail the
    // test.
    EXPECT_NE(QString::fromStdString(messageOf([&] {
        form.loadLayout(twice, u"x.rp5"_s, {});
    })).indexOf(u"KPr21027"_s),
        -1)
        << "two labels of one code need a suffix";
}

TEST(ReportLayoutLoad, AFileIsReadByItsExtensionAndAMissingOneIsAnError)
{
    rova::test::TempDir dir;
    formats::ReportLayout layout = layoutOf('3');
    layout.freeLabels = {freeLabelOf(placeOf(1, 1), u"原価明細書"_s)};
    // The upper-case ".RP5" extension is still read as a layout of this format.
    QFile file(dir.file(u"原価.RP5"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formats::encodeReportLayout(layout));
    file.close();
    ReportForm form;
    form.LoadReportLayout(dir.file(u"原価.RP5"_s), {.layoutFolder = dir.path()});
    // The kind character '3' is reported as the number 3.
    EXPECT_EQ(form.reportKind(), 3);
    EXPECT_EQ(form.controls().labels().front()->caption, u"原価明細書"_s);
    // A missing file throws a std::runtime_error, so messageOf returns a non-empty message.
    EXPECT_NE(messageOf([&] { ReportForm().LoadReportLayout(dir.file(u"無い.rp5"_s), {}); }), "");
}

TEST(ReportLayoutLoad, HeaderItemsAreFilledInThePageHeaderAndFootExceptOnTitleLists)
{
    model::CoverItemSources sources;
    sources.header = {{fld::fHyodai, u"御見積書"_s}};
    for (char kind : {'1', '6'}) {
        formats::ReportLayout layout = layoutOf(kind);
        // Code 0 in bands 1, 3 and 2, named KPr11000, KPr31000 and KPr21000.
        layout.itemLabels = {itemLabelOf(placeOf(1, 1), 0), itemLabelOf(placeOf(3, 1), 0),
            itemLabelOf(placeOf(2, 1), 0)};
        ReportForm form;
        form.loadLayout(layout, u"x.rp5"_s, {});
        form.fillCoverItems(sources);
        // Kind '6' leaves the header and foot labels at their loaded blank, while kind '1' gets
        // the title from sources.
        const QString filled = kind == '6' ? u" "_s : u"御見積書"_s;
        EXPECT_EQ(form.controls().label(u"KPr11000"_s)->caption, filled) << kind;
        EXPECT_EQ(form.controls().label(u"KPr31000"_s)->caption, filled) << kind;
        // The detail-row label keeps its blank under both kinds.
        EXPECT_EQ(form.controls().label(u"KPr21000"_s)->caption, u" "_s) << "not in the detail row";
    }
}
