// The estimate report's pages: rows per page, brought-forward and carry-forward rows, totals,
// cover page, grouping of names, the automatic print headers and name splitting, run over
// the data module's tables of a first start.
#include "../pagecolumns.h"
#include "../reportestimatefixture.h"
#include "../reportlayoutfixture.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/form/itemnameparts.h"
#include "model/schema/fieldnames.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::reports;
using namespace rova::reports::test;
using namespace Qt::StringLiterals;

namespace {

// Builds detail lines in the data module's line table, writes a layout that puts names, amounts,
// foot texts, sums, a caption and a page number at fixed x offsets, runs the estimate report into
// a recording sink and reads each page's texts back by their position. Each test adds its lines
// first, then calls print(), then page(), because page() reads the pages the last run left in
// `sink`. kKey is written into every line and into the request, so the run finds exactly the lines
// added here.
const QString kKey = kReportEstimateKey;

/// What a page shows: the texts of its name column (item 026), its foot text (032) and sums
/// (033 section, 034 page) and its column caption (135), told apart by their x positions.
struct PageTexts {
    QStringList names;
    QString foot;
    QString sectionSum;
    QString pageSum;
    QString caption;
};

class EstimateReportTest : public ReportEstimateTest {
protected:
    // Appends one line with quantity 1, so the unit price and the amount both equal `amount`;
    // `kind` goes to fGyoKu, and fTeiKin is zero.
    void addLine(
        int kouNo, int gyoNo, const QString& code, const QString& name, double amount, int kind = 0)
    {
        append(module.TblMei(),
            {{fld::fMisNo, kKey}, {fld::fKouNo, kouNo}, {fld::fGyoNo, gyoNo}, {fld::fHinCD, code},
                {fld::fMei, name}, {fld::fGyoKu, kind}, {fld::fMSu, 1.0}, {fld::fMTan, amount},
                {fld::fKin, amount}, {fld::fTeiKin, 0.0}});
    }

    void addItemLines(int kouNo, int count, const QString& name = {})
    {
        for (int n = 1; n <= count; ++n)
            addLine(kouNo, n, u"1001"_s, name.isEmpty() ? u"品%1"_s.arg(n) : name, 100);
    }

    /// A layout of `firstRows` and `followingRows` rows with the name and amount in the detail
    /// row, the foot text and sums, the column caption of the name and the page number.
    formats::ReportLayout layout(int firstRows, int followingRows, const QString& broughtForward)
    {
        formats::ReportLayout l = layoutOf('1', firstRows, followingRows);
        // The tests expect the foot to read 次頁へ繰越 rather than this text, so page() matches that
        // string; 合計 is matched exactly as it is set here.
        l.pageSetup->carryForwardText = u"次頁へ"_s;
        l.pageSetup->totalText = u"合計"_s;
        l.pageSetup->broughtForwardText = broughtForward;
        // Grouped names print 〃 in place of a name equal to the one above.
        l.repeatText = u"〃"_s;
        // Both patterns get the same items. The x offsets 0, 700, 1100 and 1500 are the same ones
        // page() sorts by: 026 and 032 under 650, 030 and 033 from 700, 034 from 1100, and item
        // 002 at 1500, which falls outside every range.
        for (int pattern : {1, 2}) {
            l.itemLabels.push_back(itemLabelOf(placeOf(2, pattern, 0, 0, 600), 26));
            l.itemLabels.push_back(itemLabelOf(placeOf(2, pattern, 700, 0, 300), 30, 1));
            l.itemLabels.push_back(itemLabelOf(placeOf(3, pattern, 0, 0, 600), 32));
            l.itemLabels.push_back(itemLabelOf(placeOf(3, pattern, 700, 0, 300), 33, 1));
            l.itemLabels.push_back(itemLabelOf(placeOf(3, pattern, 1100, 0, 300), 34, 1));
            l.itemLabels.push_back(itemLabelOf(placeOf(4, pattern, 0, 0, 600), 135));
            l.itemLabels.push_back(itemLabelOf(placeOf(1, pattern, 1500, 0, 300), 2));
        }
        return l;
    }

    /// Runs the report on `l` and keeps its pages; `progress` is told of every row placed.
    void print(
        const formats::ReportLayout& l, bool groupNames = false, ReportProgress* progress = nullptr)
    {
        // The layout is written afresh on every run and printed through a SinkOf over `sink`, so
        // the pages are read back from `sink`.
        ReportPrintRequest request;
        request.estimateKey = kKey;
        request.layoutPath = writeLayout(l, u"test.rp5"_s);
        request.options.groupNames = groupNames;
        runEstimateReport(module, request, std::make_unique<SinkOf>(*sink), progress);
    }

    /// The texts of page `index`, sorted into columns by where they are drawn.
    PageTexts page(std::size_t index) const
    {
        // The texts are classified in a fixed order: caption and foot first by their text, then
        // names by x below 650, then sums by x. A sum counts only after a foot text has appeared
        // earlier in the page's operations. So a detail amount of 100 at x 700 is skipped, while
        // 2000 at x 1100 that follows 次頁へ繰越 becomes pageSum.
        PageTexts texts;
        using Kind = print::CanvasOperation::Kind;
        const std::vector<print::CanvasOperation>& ops = sink->pages().at(index).operations;
        const int left = 100; // the layout's left margin at 254 dpi
        for (const print::CanvasOperation& op : ops) {
            // Blank texts are skipped, so empty rows add no names.
            if ((op.kind != Kind::Text && op.kind != Kind::TextInRect)
                || op.text.trimmed().isEmpty())
                continue;
            // Text is placed by its start point and TextInRect by its rect's left edge; the margin
            // is subtracted so x matches the layout offsets.
            const int x = (op.kind == Kind::Text ? op.from.x() : op.rect.left) - left;
            if (op.text == u"品名・規格"_s || op.text == u"名称"_s)
                texts.caption = op.text;
            else if (op.text == u"次頁へ繰越"_s || op.text == u"合計"_s)
                texts.foot = op.text;
            else if (x < 650)
                texts.names << op.text;
            else if (x >= 1100 && x < 1500 && !texts.foot.isEmpty())
                texts.pageSum = op.text;
            else if (x >= 700 && x < 1100 && !texts.foot.isEmpty())
                texts.sectionSum = op.text;
        }
        return texts;
    }

    // The table-driven tests replace this sink per case, so pages from an earlier run are not
    // counted.
    std::unique_ptr<print::RecordingPageSink> sink = std::make_unique<print::RecordingPageSink>();
};

// names(21, 25) gives 品21..品25, the names addItemLines gives those line numbers; when first > last
// the list is empty.
QStringList names(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << u"品%1"_s.arg(n);
    return list;
}

} // namespace

TEST_F(EstimateReportTest, TwentyFiveLinesOnTwentyRowsCarryTheAmountToABroughtForwardRow)
{
    addItemLines(0, 25);
    print(layout(20, 20, u"前頁より"_s));
    ASSERT_EQ(sink->pages().size(), 2u);
    const PageTexts first = page(0);
    EXPECT_EQ(first.names, names(1, 20));
    EXPECT_EQ(first.foot, u"次頁へ繰越"_s) << "the print header's own carry-forward text";
    EXPECT_EQ(first.pageSum, u"2000"_s);
    const PageTexts second = page(1);
    EXPECT_EQ(second.names, QStringList{u"前頁より"_s} + names(21, 25))
        << "the brought-forward row, five lines and fourteen empty rows";
    EXPECT_EQ(second.foot, u"合計"_s);
    EXPECT_EQ(second.sectionSum, u"2500"_s);
    EXPECT_EQ(second.pageSum, u"500"_s);
}

TEST_F(EstimateReportTest, PagingWithoutABroughtForwardTextAndAtExactlyAPage)
{
    struct Case {
        int lines;
        std::vector<QStringList> pages;
        QStringList feet;
    };
    // At exactly 20 lines everything fits on one page with no carry-forward; with 0 lines one page
    // is still printed, with no names and a 合計 foot.
    const Case cases[] = {
        {25, {names(1, 20), names(21, 25)}, {u"次頁へ繰越"_s, u"合計"_s}},
        {20, {names(1, 20)}, {u"合計"_s}},
        {0, {{}}, {u"合計"_s}}, // the top level prints its page even without lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Each case starts with a new sink and an emptied line table, so earlier cases' pages and
        // lines do not add up. The table is opened only for emptying.
        sink = std::make_unique<print::RecordingPageSink>();
        module.TblMei().open();
        module.TblMei().emptyTable();
        module.TblMei().close();
        addItemLines(0, c.lines);
        print(layout(20, 20, {}));
        ASSERT_EQ(sink->pages().size(), c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(page(i).names, c.pages[i]);
            EXPECT_EQ(page(i).foot, c.feet[int(i)]);
        }
    }
}

// A layout damaged to 32,767 rows a page places the rows its paper shows and no more: the
// lines, then empty rows down to the paper's edge.
TEST_F(EstimateReportTest, ALayoutOfThousandsOfRowsAPagePlacesOnlyTheRowsThePaperShows)
{
    addItemLines(0, 3);
    RowsPlaced rows;
    print(layout(kDamagedRowsAPage, kDamagedRowsAPage, {}), false, &rows);
    ASSERT_EQ(sink->pages().size(), 1u);
    EXPECT_EQ(page(0).names, names(1, 3));
    // The progress is told of every row placed, lines and empty rows alike, so its count is the
    // rows an A4 first page holds, not 32,767.
    EXPECT_EQ(rows.count, kFirstPageRowsOnA4);
}

TEST_F(EstimateReportTest, ACoverLayoutPrintsTheSectionsFromTheSecondPage)
{
    addItemLines(0, 3);
    // Zero rows on the first page make it a cover: only the header content, such as the free
    // label, prints there, and the lines start on page two.
    formats::ReportLayout l = layout(0, 20, {});
    l.freeLabels.push_back(freeLabelOf(placeOf(1, 1, 1000, 0, 800), u"御見積書"_s));
    print(l);
    ASSERT_EQ(sink->pages().size(), 2u);
    EXPECT_TRUE(sink->pages()[0].texts().contains(u"御見積書"_s));
    EXPECT_TRUE(page(0).names.isEmpty()) << "the cover page has its header alone";
    EXPECT_EQ(page(1).names, names(1, 3));
    EXPECT_EQ(page(1).foot, u"合計"_s);
}

TEST_F(EstimateReportTest, RepeatedNamesPrintTheRepeatTextUntilTheNextPage)
{
    addItemLines(0, 5, u"同名"_s);
    // With groupNames on and three-row pages, 同名 repeats as 〃, but each page's first row prints
    // the name again.
    print(layout(3, 3, {}), true);
    ASSERT_EQ(sink->pages().size(), 2u);
    EXPECT_EQ(page(0).names, (QStringList{u"同名"_s, u"〃"_s, u"〃"_s}));
    EXPECT_EQ(page(1).names, (QStringList{u"同名"_s, u"〃"_s}));
}

TEST_F(EstimateReportTest, SectionsOfReferencesUseHeader98AndSectionsOfItems99)
{
    // The top-level line with code 1 and work item 1 with three lines give two pages. Their
    // captions show the header used: 名称 on the page of references, 品名・規格 on the page of items.
    addLine(0, 1, u"1"_s, u"基礎工事"_s, 300);
    addWorkItem(1);
    addItemLines(1, 3);
    print(layout(20, 20, {}));
    ASSERT_EQ(sink->pages().size(), 2u);
    EXPECT_EQ(page(0).caption, u"名称"_s);
    EXPECT_EQ(page(0).names, QStringList{u"基礎工事"_s});
    EXPECT_EQ(page(1).caption, u"品名・規格"_s);
    EXPECT_EQ(page(1).names, names(1, 3));
}

TEST_F(EstimateReportTest, SectionsAreTitledByTheLineReferringToThemAndNeedLines)
{
    addLine(0, 1, u"1"_s, u"基礎工事"_s, 300);
    addLine(0, 2, u"3"_s, u"外構工事"_s, 200);
    addLine(0, 3, u"3"_s, u"外構工事その2"_s, 100);
    addWorkItem(1);
    addItemLines(1, 3);
    addWorkItem(2); // no lines: no section
    addWorkItem(3);
    addItemLines(3, 2);
    formats::ReportLayout l = layout(20, 20, {});
    // Item 035 at x 1800 prints the section's title. page() does not sort anything at that x, so
    // the test searches the page's full texts.
    for (int pattern : {1, 2})
        l.itemLabels.push_back(itemLabelOf(placeOf(1, pattern, 1800, 0, 600), 35));
    print(l);
    // There are three pages: the top level, work item 1 and work item 3. Work item 2 has no lines
    // and gets no page. The two lines with code 3 both refer to work item 3, and the first of them
    // gives the title.
    ASSERT_EQ(sink->pages().size(), 3u);
    EXPECT_TRUE(sink->pages()[1].texts().contains(u"基礎工事"_s));
    EXPECT_EQ(page(1).names, names(1, 3));
    EXPECT_TRUE(sink->pages()[2].texts().contains(u"外構工事"_s))
        << "the first line referring to the work item names it";
    EXPECT_FALSE(sink->pages()[2].texts().contains(u"外構工事その2"_s));
    EXPECT_EQ(page(2).names, names(1, 2));
}

TEST(ItemNamePartsTest, NamesSplitAtTheirUnderscores)
{
    struct Case {
        QString name;
        ItemNameOptions options;
        ItemNameParts parts;
    };
    // Read across the cases: without the first flag nothing is split, and the third flag alone
    // turns the underscores into blanks. With the first flag the first part becomes the name, and
    // the second flag decides whether the rest splits again into a second and a third part.
    const Case cases[] = {
        {u"鉄筋_D13_SD295"_s, {true, true, false}, {u"鉄筋"_s, u"D13"_s, u"SD295"_s}},
        {u"鉄筋_D13_SD295"_s, {true, false, false}, {u"鉄筋"_s, u"D13_SD295"_s, {}}},
        {u"鉄筋_D13_SD295"_s, {true, false, true}, {u"鉄筋"_s, u"D13 SD295"_s, {}}},
        {u"鉄筋_D13"_s, {false, true, true}, {u"鉄筋 D13"_s, {}, {}}},
        {u"鉄筋_D13"_s, {false, false, false}, {u"鉄筋_D13"_s, {}, {}}},
    };
    for (const Case& c : cases) {
        const ItemNameParts parts = splitItemName(c.name, c.options);
        EXPECT_EQ(parts.name, c.parts.name) << c.name.toStdString();
        EXPECT_EQ(parts.second, c.parts.second);
        EXPECT_EQ(parts.third, c.parts.third);
    }
}
