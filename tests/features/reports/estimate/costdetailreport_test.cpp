// The cost details over the data module's tables of a first start: pages per work item with
// their total bands, labour products on a line and in a subtotal's range, reference lines by
// the labour choice, note lines, profit ratios, item kinds of classifications, the work item's
// name from its parent and the row picture.
#include "../pagecolumns.h"
#include "../reportestimatefixture.h"
#include "../reportlayoutfixture.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "model/engine/linekind.h"
#include "model/schema/fieldnames.h"
#include "support/rationalmoney.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;

namespace {

// Every added line and every print request use this key, so the report finds the lines added here.
const QString kKey = kReportEstimateKey;

// Where the test layout's detail items stand, from the left margin.
constexpr std::pair<int, int> kDetailItems[] = {{26, 0}, {27, 300}, {30, 500}, {47, 700},
    {49, 900}, {74, 1100}, {75, 1300}, {67, 1500}};
// The total band's items: 103, 104, 106, 107, 328.
constexpr std::pair<int, int> kTotalItems[]
    = {{103, 10}, {104, 310}, {106, 610}, {107, 910}, {328, 1210}};
// The header's item 35 gets an x of its own, clear of every detail and total item, so its column
// holds only the work item's title.
constexpr int kTitleX = 1700;
// Left edge of the picture frame, which is 200 wide and 100 high; the picture test expects the
// image 100 to the right of it.
constexpr int kPictureX = 1400;

// Each test fills the lines table and builds a kind '3' layout with its items at fixed x
// positions. It prints the layout into a fresh recording sink and reads the printed texts back by
// column, so an item is checked by its x alone.
class CostDetailReportTest : public ReportEstimateTest {
protected:
    /// A line of work item `kouNo`; `extra` adds or replaces fields.
    void addLine(int kouNo, int gyoNo, const QString& name, double amount, double cost,
        const QVariantMap& extra = {})
    {
        // By default a line is an item of kind 100 with quantity 1 and no list price; its amount
        // equals its unit price and its cost equals its unit cost.
        QVariantMap row{{fld::fMisNo, kKey}, {fld::fKouNo, kouNo}, {fld::fGyoNo, gyoNo},
            {fld::fHinCD, u"1001"_s}, {fld::fMei, name}, {fld::fGyoKu, 0}, {fld::fMSu, u"1"_s},
            {fld::fGSu, u"1"_s}, {fld::fMTan, QString::number(amount)},
            {fld::fMGen, QString::number(cost)}, {fld::fKin, QString::number(amount)},
            {fld::fGen, cost}, {fld::fTeiKin, 0.0}, {fld::fHinsyu, 100}};
        // QVariantMap::insert replaces keys that are already present, so `extra` overrides these
        // defaults.
        row.insert(extra);
        append(module.TblMei(), row);
    }

    formats::ReportLayout layout(int rows)
    {
        formats::ReportLayout l = layoutOf('3', rows, rows);
        // Detail, total and title items differ only in placeOf's first argument (2, 3 and 1). Each
        // keeps its own x, so column can read it.
        for (const auto& [code, x] : kDetailItems)
            l.itemLabels.push_back(itemLabelOf(placeOf(2, 1, x, 0, 190), code));
        for (const auto& [code, x] : kTotalItems)
            l.itemLabels.push_back(itemLabelOf(placeOf(3, 1, x, 0, 250), code));
        l.itemLabels.push_back(itemLabelOf(placeOf(1, 1, kTitleX, 0, 300), 35));
        return l;
    }

    void print(const formats::ReportLayout& l, bool labourWithCompoundLines = false,
        ReportProgress* progress = nullptr)
    {
        ReportPrintRequest request;
        request.estimateKey = kKey;
        request.layoutPath = writeLayout(l, u"cost.rp5"_s);
        request.labourWithCompoundLines = labourWithCompoundLines;
        // A new sink on every call means pages() holds only the latest run, which matters where a
        // test prints twice.
        sink = std::make_unique<print::RecordingPageSink>();
        runCostDetailReport(module, request, std::make_unique<SinkOf>(*sink), progress);
    }

    QStringList column(std::size_t page, int x) const
    {
        // An x where nothing was printed gives an empty list, which is how the tests check for
        // blank items.
        const std::map<int, QStringList> columns = textColumns(sink->pages().at(page));
        const auto found = columns.find(x);
        return found == columns.end() ? QStringList() : found->second;
    }

    /// The total band of a page: 103, 104, 106, 107 and 328, "" where blank.
    QStringList totals(std::size_t page) const
    {
        QStringList texts;
        for (const auto& [code, x] : kTotalItems)
            texts << column(page, x).value(0);
        return texts;
    }

    std::unique_ptr<print::RecordingPageSink> sink;
};

// names(1, 3) gives 品1, 品2, 品3; if last is below first, the list is empty.
QStringList names(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << u"品%1"_s.arg(n);
    return list;
}

} // namespace

TEST_F(CostDetailReportTest, EveryPageEndsWithTheTotalsOfTheWorkItemsLinesSoFar)
{
    // Four lines with amount 1000 and cost 800 at 3 rows a page: page 1 totals 3000 and 2400, a
    // ratio of (3000 − 2400) / 3000 = 20.0. Page 2 carries the sums on to 4000 and 3200 rather
    // than restarting.
    for (int n = 1; n <= 4; ++n)
        addLine(0, n, u"品%1"_s.arg(n), 1000, 800);
    print(layout(3));
    ASSERT_EQ(sink->pages().size(), 2u);
    EXPECT_EQ(column(0, 0), names(1, 3));
    EXPECT_EQ(column(1, 0), names(4, 4)) << "one line and two empty rows";
    EXPECT_EQ(totals(0), (QStringList{u"3000"_s, u"2400"_s, u"20.0"_s, u"0.0000"_s, u"0"_s}));
    EXPECT_EQ(totals(1), (QStringList{u"4000"_s, u"3200"_s, u"20.0"_s, u"0.0000"_s, u"0"_s}));
    EXPECT_EQ(column(0, 900), (QStringList{u"20.0"_s, u"20.0"_s, u"20.0"_s}))
        << "the profit ratio of amount 1000 and cost 800";
}

// A layout damaged to 32,767 rows a page places the lines and the empty rows down to the
// paper's edge, no more.
TEST_F(CostDetailReportTest, ALayoutOfThousandsOfRowsAPagePlacesOnlyTheRowsThePaperShows)
{
    for (int n = 1; n <= 3; ++n)
        addLine(0, n, u"品%1"_s.arg(n), 100, 80);
    // Passed as the run's progress, `rows` counts the rows the run places.
    RowsPlaced rows;
    print(layout(kDamagedRowsAPage), false, &rows);
    ASSERT_EQ(sink->pages().size(), 1u);
    EXPECT_EQ(column(0, 0), names(1, 3));
    // Pages are capped at the rows an A4 first page holds, not at the layout's kDamagedRowsAPage.
    EXPECT_EQ(rows.count, kFirstPageRowsOnA4);
}

TEST_F(CostDetailReportTest, WorkItemsWithoutLinesAreSkippedAndEachStartsAPage)
{
    addLine(0, 1, u"上位"_s, 100, 50, {{fld::fTeiKin, 70.0}});
    addWorkItem(1);
    addWorkItem(2);
    // Product code "2" makes this top-level line the parent of work item 2, so work item 2's page
    // takes this name as its title.
    addLine(0, 2, u"基礎工事"_s, 0, 0, {{fld::fHinCD, u"2"_s}});
    addLine(2, 1, u"品1"_s, 300, 100, {{fld::fTeiKin, 500.0}});
    print(layout(3));
    // The pages are the top level and work item 2; the two lines on page 2 are 品1 and an empty row
    // pair.
    ASSERT_EQ(sink->pages().size(), 2u) << "work item 1 has no lines";
    EXPECT_EQ(column(1, 0), names(1, 1));
    EXPECT_EQ(column(1, kTitleX), QStringList{u"基礎工事"_s}) << "the parent's name for it";
    EXPECT_EQ(totals(1)[0], u"300"_s);
    // 500 rather than 570, because the top level's list price of 70 stays on its own page.
    EXPECT_EQ(totals(1)[4], u"500"_s) << "the list-price sum of the second work item alone";
    // Top level: amount 100 + 0 and cost 50 + 0 give (100 − 50) / 100 = 50.0.
    EXPECT_EQ(totals(0)[2], u"50.0"_s);
}

TEST_F(CostDetailReportTest, LabourProductsRoundToFourDecimalsOnALineAndThreeInARange)
{
    // On the line, 0.3333 × 3 = 0.9999 at four decimals. The subtotal's range rounds the same
    // product to three decimals, 1.000, which prints as 1.0000 in both labour columns.
    addLine(0, 1, u"手間"_s, 0, 0,
        {{fld::fKake, 0.3333}, {fld::fMSu, u"3"_s}, {fld::fGSu, u"3"_s}, {fld::fKin, u"0"_s}});
    addLine(0, 2, u"小計"_s, 0, 0,
        {{fld::fGyoKu, int(model::LineSubtotal)}, {fld::fHinCD, u"91001"_s},
            {fld::fMSu, u"1"_s}, {fld::fGSu, u"1"_s}});
    print(layout(5));
    ASSERT_EQ(sink->pages().size(), 1u);
    EXPECT_EQ(column(0, 1100), (QStringList{u"0.9999"_s, u"1.0000"_s}));
    EXPECT_EQ(column(0, 1300), (QStringList{u"0.9999"_s, u"1.0000"_s}));
    EXPECT_EQ(totals(0)[3], u"0.9999"_s) << "a subtotal adds nothing to the work item";
    EXPECT_EQ(totals(0)[2], QString()) << "no ratio of a zero amount sum";
}

TEST_F(CostDetailReportTest, AReferenceLineBringsTheLabourTotalsTheDialogChooses)
{
    // Without compound lines, items 74 and 75 show the line's fMasTan and fMasGen (2 and 3); with
    // them, they show fMKake4 and fMKake5 (4.5 and 5.5).
    addLine(0, 1, u"基礎工事"_s, 0, 0,
        {{fld::fHinCD, u"1"_s}, {fld::fMasTan, 2.0}, {fld::fMasGen, 3.0},
            {fld::fMKake4, 4.5}, {fld::fMKake5, 5.5}});
    for (const bool withCompound : {false, true}) {
        SCOPED_TRACE(withCompound);
        // Each print replaces the sink, so each pass reads only its own pages.
        print(layout(5), withCompound);
        EXPECT_EQ(column(0, 1100), QStringList{withCompound ? u"4.5000"_s : u"2.0000"_s});
        EXPECT_EQ(column(0, 1300), QStringList{withCompound ? u"5.5000"_s : u"3.0000"_s});
    }
}

TEST_F(CostDetailReportTest, ANoteWithoutQuantityPrintsItsNameAlone)
{
    addLine(0, 1, u"注記"_s, 0, 0,
        {{fld::fGyoKu, int(model::LineNote)}, {fld::fHinCD, u"91003"_s}, {fld::fMSu, u"0"_s},
            {fld::fKin, u"0"_s}});
    formats::ReportLayout l = layout(5);
    // With zero suppression off, empty columns at 300 to 900 prove that the note skips those items
    // rather than hiding zeros.
    l.pageSetup->zeroSuppression = false;
    print(l);
    EXPECT_EQ(column(0, 0), QStringList{u"注記"_s});
    for (int x : {300, 500, 700, 900})
        EXPECT_EQ(column(0, x), QStringList()) << x;
    EXPECT_EQ(totals(0)[0], u"0"_s) << "without zero suppression the sums print 0";
}

TEST_F(CostDetailReportTest, ALineWithoutItsOwnKindPrintsTheKindOfItsClassification)
{
    append(module.TblHme(), {{fld::fCD, 12}, {fld::fHinsyu, 1200}, {fld::fMei, u"鉄筋"_s}});
    // Product code 12005 falls under classification 12, whose kind 1200 the test expects at item
    // 67 because the line's own kind is 0.
    addLine(0, 1, u"異形棒鋼"_s, 100, 80, {{fld::fHinCD, u"12005"_s}, {fld::fHinsyu, 0}});
    print(layout(5));
    EXPECT_EQ(column(0, 1500), QStringList{u"1200"_s});
}

TEST_F(CostDetailReportTest, ASquarePictureStandsAtTheRightEdgeOfAWideFrame)
{
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(square.save(&buffer, "JPG"));
    addLine(0, 1, u"写真"_s, 100, 80);
    db::Table& lines = module.TblMei();
    lines.open();
    ASSERT_TRUE(lines.findKey({kKey, 0, 1}));
    lines.edit();
    lines.field(fld::fImage).setAsBytes(jpeg);
    lines.post();
    lines.close();
    formats::ReportLayout l = layout(5);
    formats::LayoutPicture frame;
    frame.place = placeOf(2, 1, kPictureX, 0, 200, 100);
    frame.fileName = u"KPr21293"_s;
    l.pictures = {frame};
    l.itemLabels.push_back(itemLabelOf(placeOf(2, 1, kPictureX, 0, 200, 100), 293, 1));
    print(l);
    // The image check uses the last image operation on the first page.
    const print::CanvasOperation* image = nullptr;
    for (const print::CanvasOperation& op : sink->pages().at(0).operations)
        if (op.kind == print::CanvasOperation::Kind::Image)
            image = &op;
    ASSERT_NE(image, nullptr);
    // A 40-pixel square fit into the 200 by 100 frame fills its height, 100 by 100, and stands at
    // the frame's right: its left is kPictureX + 100 past the 100 of the left margin.
    EXPECT_EQ(image->rect.left - 100, kPictureX + 100) << "10 mm wide at the frame's right";
    EXPECT_EQ(image->rect.right - image->rect.left, 100);
    EXPECT_EQ(image->rect.bottom - image->rect.top, 100);
}

TEST_F(CostDetailReportTest, ACoverPageComesFirstAndAWorkItemKeepsItsOwnPattern)
{
    // Product code "1" makes this top-level line refer to work item 1.
    addLine(0, 1, u"品1"_s, 100, 80, {{fld::fHinCD, u"1"_s}}); // refers to work item 1
    addWorkItem(1, 0, 5);
    for (int n = 1; n <= 3; ++n)
        addLine(1, n, u"品%1"_s.arg(n), 100, 80);
    formats::ReportLayout l = layout(3);
    // With no rows on the first page, that page becomes a cover that carries only its header and
    // the free label.
    l.pageSetup->firstPageRows = 0;
    l.freeLabels.push_back(freeLabelOf(placeOf(1, 1, 1000, 100, 400), u"原価明細書"_s));
    formats::LayoutPattern five;
    five.name = u"P5"_s;
    five.heights = {200, 50, 100, 80};
    // With two rows, work item 1's three lines span two pages: 品1 and 品2, then 品3.
    five.rows = 2;
    five.ownLayout = {false, true, false, false};
    l.patterns = std::array<formats::LayoutPattern, 5>{};
    (*l.patterns)[2] = five;
    // This name item, with 5 as placeOf's second argument and x 50, is the one the work item's
    // pages print instead of the item at x 0.
    l.itemLabels.push_back(itemLabelOf(placeOf(2, 5, 50, 0, 190), 26));
    print(l);
    ASSERT_EQ(sink->pages().size(), 4u);
    EXPECT_TRUE(sink->pages()[0].texts().contains(u"原価明細書"_s));
    EXPECT_EQ(column(0, 0), QStringList()) << "the cover page has its header alone";
    EXPECT_EQ(column(1, 0), names(1, 1)) << "the top level from the second page";
    EXPECT_EQ(column(2, 50), names(1, 2)) << "pattern 5 on every page of its work item";
    EXPECT_EQ(column(3, 50), names(3, 3));
    EXPECT_EQ(column(3, 0), QStringList());
}

// The computed items of item lines: the master amounts (092, 093), the differences from them
// (096, 097) and the rate amounts (077, 079), each the exact product of the line's figures
// rounded to the yen, and their sums on the total band (109, 110, 123 to 126), against exact
// rational arithmetic at twelve to fifteen digits, just beside a half.
TEST_F(CostDetailReportTest, ComputedAmountsAreTheExactProductsRoundedAndTheirExactSums)
{
    using rova::test::RationalMoney;
    const auto amt = [](const RationalMoney& figure) { return figure.ruled(1, 0); };
    const auto r = [](const QString& text) { return RationalMoney::of(qPrintable(text)); };
    addLine(0, 1, u"品1"_s, 0, 0,
        {{fld::fMSu, u"4458223.083"_s}, {fld::fMTan, u"2202560.6"_s}, {fld::fMasTan, 2202550.6},
            {fld::fGSu, u"900439.545"_s}, {fld::fMGen, u"89661824.2"_s}, {fld::fMasGen, 100.0},
            {fld::fKin, u"511328129729977"_s}, {fld::fRitsu1, 50}, {fld::fRitsu2, 7}});
    addLine(0, 2, u"品2"_s, 0, 0,
        {{fld::fMSu, u"1"_s}, {fld::fMasTan, 8723263400116.0}, {fld::fMTan, u"8723263400116"_s},
            {fld::fKin, u"8723263400116"_s}, {fld::fRitsu1, 29}, {fld::fRitsu2, 14}});
    const QString q1 = u"4458223.083"_s, c1 = u"900439.545"_s, kin1 = u"511328129729977"_s;
    const QStringList line1 = {amt(r(q1) * r(u"2202550.6"_s)), amt(r(c1) * r(u"100"_s)),
        amt(r(q1) * r(u"10"_s)), amt(r(c1) * r(u"89661724.2"_s)),
        amt((r(kin1) * RationalMoney::whole(50)).percent()),
        amt((r(kin1) * RationalMoney::whole(7)).percent())};
    const QString kin2 = u"8723263400116"_s;
    const QStringList line2 = {kin2, u"0"_s, u"0"_s, u"0"_s,
        amt((r(kin2) * RationalMoney::whole(29)).percent()),
        amt((r(kin2) * RationalMoney::whole(14)).percent())};
    constexpr int detailCodes[] = {92, 93, 96, 97, 77, 79};
    constexpr int totalCodes[] = {123, 124, 125, 126, 109, 110};
    formats::ReportLayout l = layoutOf('3', 3, 3);
    for (int n = 0; n < 6; ++n) {
        l.itemLabels.push_back(itemLabelOf(placeOf(2, 1, 10 + 260 * n, 0, 250), detailCodes[n]));
        l.itemLabels.push_back(itemLabelOf(placeOf(3, 1, 10 + 260 * n, 0, 250), totalCodes[n]));
    }
    print(l);
    ASSERT_EQ(sink->pages().size(), 1u);
    for (int n = 0; n < 6; ++n) {
        const QStringList printed = column(0, 10 + 260 * n);
        // The expected sum adds the two yen-rounded line values exactly before rounding once more.
        const QString sum = (r(line1[n]) + r(line2[n])).ruled(1, 0);
        EXPECT_EQ(printed, (QStringList{line1[n], line2[n], sum})) << "item " << detailCodes[n];
    }
}
