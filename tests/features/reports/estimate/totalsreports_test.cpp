// The material totals and the purchase order over a totals grid: row slots and pages, page
// ranges, name splitting and grouping, heading and subtotal rows, zero prices, numbers that are
// no numbers, the order's sequence numbers, item kinds and cumulative page feet.
#include "../pagecolumns.h"
#include "../reportlayoutfixture.h"
#include "features/reports/estimate/materialtotalsreport.h"
#include "features/reports/estimate/purchaseorderreport.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;

namespace {

// Where the test layout's items stand, from the left margin.
constexpr int kCodeX = 0;
// Each item stands at its own x because column() finds printed texts by their x, so two items
// sharing one x would merge into a single list.
constexpr int kNameX = 200;
constexpr int kPartX = 650;
constexpr int kQuantityX = 900;
constexpr int kPriceX = 1100;
constexpr int kAmountX = 1300;
// The rule is a free label rather than an item, so it is drawn in every row slot, filled or not,
// and the count of texts at kRuleX tells how many slots a page drew.
constexpr int kRuleX = 1700;
constexpr int kKindX = 1800;
constexpr int kPageX = 1500;
// The supplier's code (item 142) stands at 20 and its name (143) at 320. This keeps them clear of
// the code column at 0 and of the foot items at 10, 310, 610, 910 and 1210.
constexpr int kSupplierX = 20;
/// The foot items 103 to 107 stand at kFootX + (code - 103) * 300.
constexpr int kFootX = 10;

/// A totals row: code, name, quantity, unit, unit price, amount; the cost amount and labour
/// given separately.
QStringList totalsRow(const QString& code, const QString& name, const QString& quantity = {},
    const QString& price = {}, const QString& amount = {}, const QString& cost = {},
    const QString& labour = {})
{
    // Cells left unset stay empty. A row with only a code and a name prints as a heading, and a
    // row without a code prints as a subtotal, as the heading and order tests show.
    QStringList cells(model::TotalsColumns);
    cells[model::TotalsCode] = code;
    cells[model::TotalsName] = name;
    cells[model::TotalsQuantity] = quantity;
    cells[model::TotalsUnitPrice] = price;
    cells[model::TotalsAmount] = amount;
    cells[model::TotalsCostAmount] = cost;
    cells[model::TotalsLabour] = labour;
    return cells;
}

// Builds rows n = first to first + count − 1, each coded 1000 + n and named 品n, with quantity 1,
// price and amount 100, cost 80 and labour 0.5. For example, itemRows(12) gives codes 1001 to
// 1012.
std::vector<QStringList> itemRows(int count, int first = 1)
{
    std::vector<QStringList> rows;
    for (int n = first; n < first + count; ++n)
        rows.push_back(totalsRow(QString::number(1000 + n), u"品%1"_s.arg(n), u"1"_s, u"100"_s,
            u"100"_s, u"80"_s, u"0.5"_s));
    return rows;
}

// Both ends are included, so names(11, 20) is the ten names on the second page of itemRows printed
// on ten slots.
QStringList names(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << u"品%1"_s.arg(n);
    return list;
}

/// A layout of `rows` row slots on every page with the code, name, quantity, price and amount
/// of the detail row, a rule in every slot, the page number and the order's foot items.
formats::ReportLayout totalsLayout(int rows, char kind = '2')
{
    formats::ReportLayout l = layoutOf(kind, rows, rows);
    // Grouped names print this mark in place of a name repeated on the same page.
    l.repeatText = u"〃"_s;
    // Item codes paired with their x: 68 is the code, 26 the name, 27 the quantity, 29 the price
    // and 30 the amount. On an order, 24 prints the row's sequence number and 67 the code of the
    // heading row above it.
    const std::pair<int, int> detail[] = {{68, kCodeX}, {26, kNameX}, {27, kQuantityX},
        {29, kPriceX}, {30, kAmountX}, {24, kKindX + 100}, {67, kKindX}};
    for (const auto& [code, x] : detail)
        l.itemLabels.push_back(itemLabelOf(placeOf(2, 1, x, 0, 150), code));
    // A literal "|" placed in the same band as the detail items, drawn once per slot so that empty
    // slots can be counted.
    l.freeLabels.push_back(freeLabelOf(placeOf(2, 1, kRuleX, 0, 50), u"|"_s));
    // Item 2 in band 1 prints the page number, which the tests read back at kPageX.
    l.itemLabels.push_back(itemLabelOf(placeOf(1, 1, kPageX, 0, 150), 2));
    for (int code : {142, 143})
        l.itemLabels.push_back(
            itemLabelOf(placeOf(1, 1, kSupplierX + (code - 142) * 300, 100, 250), code));
    // Foot items 103 to 107, which foot() reads back in this order.
    for (int code : {103, 104, 105, 106, 107})
        l.itemLabels.push_back(
            itemLabelOf(placeOf(3, 1, kFootX + (code - 103) * 300, 0, 250), code));
    return l;
}

class TotalsReportTest : public ::testing::Test {
protected:
    /// Runs `report` on `layout` and keeps its printed pages.
    template <typename Report, typename Run>
    void print(Report& report, const formats::ReportLayout& layout, Run run)
    {
        // The layout loads before the run, and each run gets a fresh recording sink, so pages only
        // ever holds the last run's output.
        report.loadLayout(layout, u"test.rp5"_s, LayoutLoadOptions{});
        (report.*run)(std::make_unique<print::RecordingPageSink>());
        // When the report's printer is not a recording sink, pages ends up empty instead of
        // keeping an earlier run's pages.
        const auto* sink = dynamic_cast<const print::RecordingPageSink*>(report.printer());
        pages = sink ? sink->pages() : std::vector<print::RecordedPage>();
    }

    void printTotals(std::vector<QStringList> rows, const formats::ReportLayout& layout,
        const ReportRunOptions& options = {}, bool blankUnderscores = false)
    {
        // Each call builds a new report, so options and underscore blanking never carry over from
        // one call to the next.
        MaterialTotalsReport report(model::TotalsGrid(std::move(rows)), {3, 1});
        report.options() = options;
        report.setHideUnderscore(blankUnderscores);
        print(report, layout, &MaterialTotalsReport::PrintMaterialTotals);
    }

    void printOrder(std::vector<QStringList> rows, const formats::ReportLayout& layout,
        const OrderSupplier& supplier = {})
    {
        PurchaseOrderReport report(model::TotalsGrid(std::move(rows)), {3, 1}, supplier);
        print(report, layout, &PurchaseOrderReport::PrintPurchaseOrders);
    }

    // Returns the texts drawn at exactly x, or an empty list when nothing was drawn there, as
    // happens with a blanked zero price.
    QStringList column(std::size_t page, int x) const
    {
        const std::map<int, QStringList> columns = textColumns(pages.at(page));
        const auto found = columns.find(x);
        return found == columns.end() ? QStringList() : found->second;
    }

    /// The foot items 103 to 107 of a page, "" where blank.
    QStringList foot(std::size_t page) const
    {
        // value(0) yields "" for a missing column, so the list always has five entries and a blank
        // item compares as an empty string.
        QStringList texts;
        for (int code = 103; code <= 107; ++code)
            texts << column(page, kFootX + (code - 103) * 300).value(0);
        return texts;
    }

    rova::test::UiScript ui;
    std::vector<print::RecordedPage> pages;
};

} // namespace

// 23 rows on 10 slots fill pages of 10, 10 and 3. On the third page the seven empty slots still
// get their rule, so kRuleX holds 10 texts while kAmountX holds only 3.
TEST_F(TotalsReportTest, TwentyThreeRowsOnTenSlotsPrintThreePagesTheLastWithSevenEmptySlots)
{
    printTotals(itemRows(23), totalsLayout(10));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(column(0, kNameX), names(1, 10));
    EXPECT_EQ(column(1, kNameX), names(11, 20));
    EXPECT_EQ(column(2, kNameX), names(21, 23));
    EXPECT_EQ(column(2, kRuleX).size(), 10) << "the band's rule is drawn in every slot";
    EXPECT_EQ(column(2, kAmountX), (QStringList{u"100"_s, u"100"_s, u"100"_s}));
    EXPECT_EQ(column(2, kPageX), QStringList{u"3"_s});
    rova::test::screenshotIfAsked(print::renderPage(pages[2]), u"material-totals-page3"_s);
}

// A layout damaged to 32,767 row slots a page fills and draws the slots its paper shows and no
// more: the rows of the grid, then empty slots (their rule) down to the paper's edge.
TEST_F(TotalsReportTest, ALayoutOfThousandsOfSlotsDrawsOnlyTheSlotsThePaperShows)
{
    // The rule count stops at kFirstPageRowsOnA4, the slots one A4 page shows, not at the layout's
    // slot count. The order run with kind '5' is held to the same bound.
    printTotals(itemRows(3), totalsLayout(kDamagedRowsAPage));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(column(0, kNameX), names(1, 3));
    EXPECT_EQ(column(0, kRuleX).size(), kFirstPageRowsOnA4);
    printOrder(itemRows(3), totalsLayout(kDamagedRowsAPage, '5'));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(column(0, kNameX), names(1, 3));
    EXPECT_EQ(column(0, kRuleX).size(), kFirstPageRowsOnA4);
}

TEST_F(TotalsReportTest, AnEmptyGridPrintsNoPage)
{
    printTotals({}, totalsLayout(10));
    EXPECT_TRUE(pages.empty());
    // A heading and a subtotal give the order no item row, so it prints no page at all rather than
    // an empty one.
    printOrder({totalsRow(u"1200"_s, u"鉄筋"_s), totalsRow({}, u"合計"_s, {}, {}, u"0"_s)},
        totalsLayout(10, '5'));
    EXPECT_TRUE(pages.empty()) << "an order without item rows";
}

TEST_F(TotalsReportTest, PagesTwoToThreeOfFiveTakeTwoSheets)
{
    // 50 rows on 10 slots make five pages. Asking for pages 2 to 3 yields two sheets that still
    // number themselves 2 and 3 and hold rows 11 to 30.
    ReportRunOptions options;
    options.firstPage = 2;
    options.lastPage = 3;
    printTotals(itemRows(50), totalsLayout(10), options);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(column(0, kPageX), QStringList{u"2"_s});
    EXPECT_EQ(column(0, kNameX), names(11, 20)) << "page 1 draws nothing on the first sheet";
    EXPECT_EQ(column(1, kPageX), QStringList{u"3"_s});
    EXPECT_EQ(column(1, kNameX), names(21, 30));
}

TEST_F(TotalsReportTest, NamesSplitIntoTheLayoutsNameItems)
{
    struct Case {
        int partCode;
        bool blankUnderscores;
        QString name;
        QString part;
    };
    // The name 鉄筋_D13_SD295 is split by the extra name item. With code 323 the part after the last
    // underscore goes to that item; with code 150 the part after the first underscore does.
    // Blanking turns any underscores left in each piece into spaces.
    const Case cases[] = {
        {323, false, u"鉄筋_D13"_s, u"SD295"_s},
        {323, true, u"鉄筋 D13"_s, u"SD295"_s},
        {150, false, u"鉄筋"_s, u"D13_SD295"_s},
        {150, true, u"鉄筋"_s, u"D13 SD295"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partCode);
        SCOPED_TRACE(c.blankUnderscores);
        formats::ReportLayout l = totalsLayout(10);
        l.itemLabels.push_back(itemLabelOf(placeOf(2, 1, kPartX, 0, 200), c.partCode));
        printTotals({totalsRow(u"1001"_s, u"鉄筋_D13_SD295"_s, u"1"_s, u"1"_s, u"1"_s)}, l, {},
            c.blankUnderscores);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(column(0, kNameX), QStringList{c.name});
        EXPECT_EQ(column(0, kPartX), QStringList{c.part});
    }
}

TEST_F(TotalsReportTest, GroupedNamesRepeatUntilTheNextPage)
{
    std::vector<QStringList> rows;
    // Four rows of one name on three slots: page 1 prints 同名 and then 〃 twice, and page 2 starts
    // over with the name itself.
    for (int n = 0; n < 4; ++n)
        rows.push_back(totalsRow(u"1001"_s, u"同名"_s, u"1"_s, u"1"_s, u"1"_s));
    ReportRunOptions options;
    options.groupNames = true;
    printTotals(rows, totalsLayout(3), options);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(column(0, kNameX), (QStringList{u"同名"_s, u"〃"_s, u"〃"_s}));
    EXPECT_EQ(column(1, kNameX), QStringList{u"同名"_s});
}

TEST_F(TotalsReportTest, HeadingRowsPrintCodeAndNameSubtotalsTheirAmounts)
{
    // Neither blank setting hides anything here: the heading's quantity and price are empty
    // anyway, and the item's are not zero.
    formats::ReportLayout l = totalsLayout(10);
    l.pageSetup->blankZeroQuantities = true;
    l.pageSetup->blankZeroPrices = true;
    printTotals({totalsRow(u"1200"_s, u"鉄筋"_s), totalsRow(u"1201"_s, u"異形棒鋼"_s, u"2"_s,
                     u"1,500"_s, u"3,000"_s),
                    totalsRow({}, u"小計"_s, {}, {}, u"3,000"_s)},
        l);
    ASSERT_EQ(pages.size(), 1u);
    // Only rows that have a code print one; the subtotal has none.
    EXPECT_EQ(column(0, kCodeX), (QStringList{u"1200"_s, u"1201"_s}));
    EXPECT_EQ(column(0, kNameX), (QStringList{u"鉄筋"_s, u"異形棒鋼"_s, u"小計"_s}));
    // Texts are parsed and formatted again: "2" prints as 2.000, "1,500" as 1500.0 and "3,000" as
    // 3000, with the commas dropped.
    EXPECT_EQ(column(0, kQuantityX), QStringList{u"2.000"_s});
    EXPECT_EQ(column(0, kPriceX), QStringList{u"1500.0"_s});
    EXPECT_EQ(column(0, kAmountX), (QStringList{u"3000"_s, u"3000"_s}));
}

TEST_F(TotalsReportTest, AZeroPriceIsBlankExactlyWithTheLayoutsSetting)
{
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank);
        formats::ReportLayout l = totalsLayout(10);
        l.pageSetup->blankZeroPrices = blank;
        printTotals({totalsRow(u"1001"_s, u"手間"_s, u"1"_s, u"0"_s, u"0"_s)}, l);
        // A zero price prints as 0.0 unless blankZeroPrices is set, in which case nothing is drawn
        // at kPriceX.
        EXPECT_EQ(column(0, kPriceX), blank ? QStringList() : QStringList{u"0.0"_s});
    }
}

TEST_F(TotalsReportTest, ACellOfNumberCharactersThatIsNoNumberNamesTheCell)
{
    for (const QString& text : {u"-"_s, u"1-2"_s}) {
        SCOPED_TRACE(text.toStdString());
        // The report is driven directly, not through printTotals, so the error can be caught and
        // its message read. "-" and "1-2" hold only number characters, yet neither parses as a
        // number.
        MaterialTotalsReport report(
            model::TotalsGrid({totalsRow(u"1001"_s, u"品"_s, u"1"_s, u"1"_s, text)}), {3, 1});
        report.loadLayout(totalsLayout(10), u"test.rp5"_s, LayoutLoadOptions{});
        try {
            report.PrintMaterialTotals(std::make_unique<print::RecordingPageSink>());
            ADD_FAILURE() << "the run went on";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromStdString(error.what()),
                u"材料集計の 1 行目「金額」の「%1」は数値ではありません。"_s.arg(text));
        }
    }
}

TEST_F(TotalsReportTest, AnOrderNumbersItsItemRowsAndCarriesTheirItemKinds)
{
    // Headings 1200 and 1300 and the subtotal are not order lines. The three item rows are
    // numbered 1 to 3 across the headings, each carries its heading's code as its kind, and the
    // supplier {7, 山田鋼材} prints once.
    printOrder({totalsRow(u"1200"_s, u"鉄筋"_s), totalsRow(u"1201"_s, u"異形棒鋼"_s, u"1"_s,
                    u"1"_s, u"1"_s),
                   totalsRow(u"1202"_s, u"丸鋼"_s, u"1"_s, u"1"_s, u"1"_s),
                   totalsRow({}, u"小計"_s, {}, {}, u"2"_s),
                   totalsRow(u"1300"_s, u"型枠"_s),
                   totalsRow(u"1301"_s, u"合板"_s, u"1"_s, u"1"_s, u"1"_s)},
        totalsLayout(10, '5'), {u"7"_s, u"山田鋼材"_s});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(column(0, kNameX), (QStringList{u"異形棒鋼"_s, u"丸鋼"_s, u"合板"_s}));
    EXPECT_EQ(column(0, kKindX + 100), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(column(0, kKindX), (QStringList{u"1200"_s, u"1200"_s, u"1300"_s}));
    EXPECT_EQ(column(0, kSupplierX), QStringList{u"7"_s}) << "the supplier's code";
    EXPECT_EQ(column(0, kSupplierX + 300), QStringList{u"山田鋼材"_s});
}

TEST_F(TotalsReportTest, EveryPageFootOfAnOrderCarriesItsTotalsSoFar)
{
    // 12 rows on 10 slots, so page 2 numbers its rows 11 and 12.
    printOrder(itemRows(12), totalsLayout(10, '5'));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(column(1, kKindX + 100), (QStringList{u"11"_s, u"12"_s}));
    // Foot sums run from the first row. Page 1's ten rows give amount 1000, cost 800 and their
    // difference 200, ratio 200 / 1000 as 20.0, and labour 10 × 0.5 = 5. Page 2 adds two rows,
    // giving 1200, 960, 240, 20.0 and 6.
    EXPECT_EQ(foot(0), (QStringList{u"1000"_s, u"800"_s, u"200"_s, u"20.0"_s, u"5.0000"_s}));
    EXPECT_EQ(foot(1), (QStringList{u"1200"_s, u"960"_s, u"240"_s, u"20.0"_s, u"6.0000"_s}));
    rova::test::screenshotIfAsked(print::renderPage(pages[1]), u"purchase-order-page2"_s);
}

TEST_F(TotalsReportTest, AnOrderWithoutAmountsLeavesItsRatioAndZeroLabourBlank)
{
    for (const bool suppress : {false, true}) {
        SCOPED_TRACE(suppress);
        formats::ReportLayout l = totalsLayout(10, '5');
        l.pageSetup->zeroSuppression = suppress;
        // With an amount of 0 the ratio has no divisor and stays blank in both runs; labour of 0
        // prints 0.0000 unless zeroSuppression is set.
        printOrder({totalsRow(u"1001"_s, u"品"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s)}, l);
        ASSERT_EQ(pages.size(), 1u);
        const QStringList texts = foot(0);
        EXPECT_EQ(texts[3], QString()) << "no ratio of a zero amount";
        EXPECT_EQ(texts[4], suppress ? QString() : u"0.0000"_s);
    }
}
