// The master lists: the engine's geometry, the condition texts and runs of the list forms over
// the masters of a first start.
#include "../pagecolumns.h"
#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "features/reports/form/recordstoprint.h"
#include "features/reports/lists/masterlistdesign.h"
#include "features/reports/lists/masterlistgeometry.h"
#include "features/reports/lists/masterlists.h"
#include "model/schema/fieldnames.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "platform/print/recordingpagesink.h"
#include "support/installationfolder.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

// One expectation set per device: the printer's metrics, then the column gap, column width, row
// height, bottom limit and rows a column of a three-column list.
struct GeometryCase {
    print::DeviceMetrics device;
    int gap, columnWidth, row, bottom, rows;
};

// `TFrmQrTnt2` (10 mm margins, 5 mm bands) in three columns on an A4 printer at 600 dpi and
// on its preview twin at the screen's 96 dpi.
TEST(MasterListGeometry, ColumnsAndRowsOfTheTwoFieldListOnA4)
{
    const MasterListDesign design = masterListDesign(MasterListForm::TwoFields);
    // 4960 × 7016 and 794 × 1123 are A4's 210 × 297 mm at 600 and 96 dpi. Five millimetres is 118
    // px at 600 dpi and 19 px at 96, the expected gap and row height. The widths equal (4960 −
    // 2×236 − 2×118) / 3 = 1417 and (794 − 2×38 − 2×19) / 3 = 226, truncated. The bottom limits
    // sit 10 mm, 236 and 38 px, above the paper's foot.
    for (const GeometryCase& c : {GeometryCase{{600, 600, 0, 0, 4960, 7016}, 118, 1417, 118, 6780, 53},
             GeometryCase{{96, 96, 0, 0, 794, 1123}, 19, 226, 19, 1085, 53}}) {
        const MasterListGeometry g = MasterListGeometry::of(design, c.device, 3);
        EXPECT_EQ(g.columnGap, c.gap);
        EXPECT_EQ(g.columnWidth, c.columnWidth);
        EXPECT_EQ(g.rowHeight, c.row);
        EXPECT_EQ(g.bottomLimit, c.bottom);
        EXPECT_EQ(g.rowsPerColumn(), c.rows);
        // Columns are numbered from 1: the second starts one column width and one gap right of the
        // left margin.
        EXPECT_EQ(g.columnLeft(2), g.leftMargin + c.columnWidth + c.gap);
    }
}

TEST(MasterListGeometry, ARowEndingOnTheBottomLimitDoesNotFit)
{
    const MasterListGeometry g = MasterListGeometry::of(
        masterListDesign(MasterListForm::TwoFields), {600, 600, 0, 0, 4960, 7016}, 1);
    // A row whose foot lands exactly on bottomLimit is refused, while one pixel higher it fits, so
    // rows must end strictly above the limit.
    EXPECT_FALSE(g.rowFits(g.bottomLimit - g.rowHeight));
    EXPECT_TRUE(g.rowFits(g.bottomLimit - g.rowHeight - 1));
}

TEST(MasterListCondition, RangeAndCount)
{
    struct Case {
        int from, to, toDefault, count;
        bool sets;
        const char16_t* text;
    };
    // A "to" equal to toDefault with "from" 0 reads as the whole master. Any other pair is printed
    // as given, even 0 to 50. A count of 0 is still shown, and the set-items flag adds only a
    // trailing blank.
    for (const Case& c : {Case{0, 9999, 9999, 12, false, u"[範囲指定：全件  件数：12]"},
             Case{5, 20, 9999, 3, false, u"[範囲指定：5 ～ 20  件数：3]"},
             Case{0, 50, 9999, 0, false, u"[範囲指定：0 ～ 50  件数：0]"},
             Case{0, 99999, 99999, 2, true, u"[範囲指定：全件  件数：2] "}})
        EXPECT_EQ(masterListCondition(c.from, c.to, c.toDefault, c.count, c.sets),
            QString::fromUtf16(c.text));
}

/// A recorder whose pages outlive it: the list form owns its printer.

class MasterListRunTest : public ::testing::Test {
protected:
    // module is built on folder.path(), so folder must stay declared above it.
    MasterListRunTest()
        : module(documents::StartupOptions::inFolder(folder.path()))
    {
        EXPECT_EQ(app::StartDataModule(module), app::tagContinue);
    }

    /// Replaces the rows of a data-module master.
    void fill(db::Table& table, const QList<QVariantMap>& rows)
    {
        table.open();
        table.emptyTable();
        for (const QVariantMap& row : rows)
            model::appendRow(table, row);
        table.close();
    }

    std::vector<print::RecordedPage> print(MasterListRequest request)
    {
        std::vector<print::RecordedPage> pages;
        // The job's day is fixed so the checks know the date printed in the header.
        request.job.today = QDate(2026, 12, 15);
        // Unlike the bare calls in the later tests, this helper expects every run to finish.
        EXPECT_EQ(runMasterList(module, request, std::make_unique<reports::test::KeptPages>(pages, 600)),
            RunResult::Finished);
        return pages;
    }

    // Codes run from 1 to count, each name built from 担当 and its code, so person n has code n.
    void persons(int count)
    {
        QList<QVariantMap> rows;
        for (int code = 1; code <= count; ++code)
            rows.append({{fld::fTanCD, code}, {fld::fTMei, u"担当%1"_s.arg(code)}});
        fill(module.TblTnt(), rows);
    }

    rova::test::InstallationFolder folder;
    documents::DataModule module;
};

TEST_F(MasterListRunTest, PersonsRunDownTheColumnsAndOnToTheNextPage)
{
    // Two columns of 53 rows take persons 1 to 106 on the first page, so persons 107 to 120 go on
    // to the second.
    persons(120);
    MasterListRequest request;
    request.job.columns = 2;
    const std::vector<print::RecordedPage> pages = print(request);
    ASSERT_EQ(pages.size(), 2u); // 2 x 53 rows on the first page
    const QStringList first = pages[0].texts();
    for (const QString& text : {u"担当者マスターリスト"_s, u"[範囲指定：全件  件数：120]"_s,
             u"2026/12/15"_s, u"P.1"_s, u"担当者名"_s, u"担当1"_s, u"担当106"_s})
        EXPECT_TRUE(first.contains(text)) << text.toStdString();
    EXPECT_EQ(first.count(u"ｺｰﾄﾞ"_s), 2); // every column its own header
    EXPECT_FALSE(first.contains(u"担当107"_s));
    EXPECT_TRUE(pages[1].texts().contains(u"担当107"_s));
    EXPECT_TRUE(pages[1].texts().contains(u"P.2"_s));
    rova::test::screenshotIfAsked(print::renderPage(pages[0]), u"master-list-persons"_s);
}

TEST_F(MasterListRunTest, TheSecondColumnIsClippedAndTheDateFollowsThePaperEdge)
{
    // Sixty persons fill the first column's 53 rows and 7 rows of the second, all on one page.
    persons(60);
    MasterListRequest request;
    request.job.columns = 2;
    const std::vector<print::RecordedPage> pages = print(request);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<print::DeviceRect> clips;
    for (const print::CanvasOperation& op : pages[0].operations)
        if (op.kind == print::CanvasOperation::Kind::Clip)
            clips.push_back(op.rect);
    ASSERT_GE(clips.size(), 4u); // two header columns, two row columns
    const MasterListGeometry g = MasterListGeometry::of(
        masterListDesign(MasterListForm::TwoFields), pages[0].metrics, 2);
    // The last clip recorded is the second column's row area, taken from the first row's y.
    EXPECT_EQ(clips.back(), g.columnClip(2, g.firstRowY));
    const print::CanvasOperation* date = pages[0].findText(u"2026/12/15"_s);
    ASSERT_NE(date, nullptr);
    // 148.2 mm + the difference between the paper's and the carrier's 210 mm width
    const double paperTenths = double(pages[0].metrics.pageWidth) / 600 * 254;
    EXPECT_NEAR(date->rect.left,
        print::TenthMmToDeviceX(600, 100 + 1482 + paperTenths - 2100), 2);
}

TEST_F(MasterListRunTest, PagesTwoToThreeOfFivePrintOnTwoSheets)
{
    // 265 persons are five pages of 53 rows with the request's default columns.
    persons(53 * 5);
    MasterListRequest request;
    request.job.firstPage = 2;
    request.job.lastPage = 3;
    const std::vector<print::RecordedPage> pages = print(request);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].texts().contains(u"P.2"_s));
    EXPECT_FALSE(pages[0].texts().contains(u"P.1"_s));
    // Person 54 opens page two, the first after the 53 rows of page one.
    EXPECT_TRUE(pages[0].texts().contains(u"担当54"_s));
    EXPECT_TRUE(pages[1].texts().contains(u"P.3"_s));
}

TEST_F(MasterListRunTest, PagesAfterTheLastPageHaveNothingToPrint)
{
    // 106 persons make two pages, so a first page of 3 lies past the end.
    persons(53 * 2);
    MasterListRequest request;
    request.job.firstPage = 3;
    request.job.lastPage = 4;
    std::vector<print::RecordedPage> pages;
    // The run must throw NothingToPrint instead of returning; reaching the next line fails the
    // test.
    try {
        runMasterList(module, request, std::make_unique<reports::test::KeptPages>(pages, 600));
        ADD_FAILURE() << "the list printed pages it does not have";
    } catch (const NothingToPrint& nothing) {
        EXPECT_EQ(QString::fromStdString(nothing.what()),
            u"印刷するﾍﾟｰｼﾞがありません (3 ﾍﾟｰｼﾞ目からの指定で、全 2 ﾍﾟｰｼﾞです)"_s);
    }
    // The exception comes before any page is begun, so the sink never received one.
    EXPECT_TRUE(pages.empty()) << "no blank sheet";
}

TEST_F(MasterListRunTest, AnEmptyRangePrintsNothing)
{
    persons(3);
    MasterListRequest request;
    // Codes 10 to 20 hold none of persons 1 to 3. Unlike a page range past the end, this finishes
    // without throwing and prints no page.
    request.fromCode = 10;
    request.toCode = 20;
    std::vector<print::RecordedPage> pages;
    EXPECT_EQ(runMasterList(module, request, std::make_unique<reports::test::KeptPages>(pages, 600)),
        RunResult::Finished);
    EXPECT_TRUE(pages.empty());
}

TEST_F(MasterListRunTest, SetItemsPrintAHeaderRowBeforeTheirMembers)
{
    // 30001 has fSetFlg "1". Its three TblSet rows list 12001, 12002 and 12999, and 12999 has no
    // TblHin row.
    fill(module.TblHin(),
        {{{fld::fCD, 30001}, {fld::fMei, u"ユニットバス"_s}, {fld::fSetFlg, u"1"_s}},
            {{fld::fCD, 12001}, {fld::fMei, u"浴槽"_s}}, {{fld::fCD, 12002}, {fld::fMei, u"水栓"_s}}});
    fill(module.TblSet(),
        {{{fld::fCD, 30001}, {fld::fGyo, 1}, {fld::fHinCD, 12001}, {fld::fBai, 1}},
            {{fld::fCD, 30001}, {fld::fGyo, 2}, {fld::fHinCD, 12002}, {fld::fBai, 2}},
            {{fld::fCD, 30001}, {fld::fGyo, 3}, {fld::fHinCD, 12999}, {fld::fBai, 1}}});
    MasterListRequest request;
    request.type = MasterListType::SetItems;
    const std::vector<print::RecordedPage> pages = print(request);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = pages[0].texts();
    for (const QString& text : {u"セット品番マスターリスト"_s, u"[範囲指定：全件  件数：1] "_s,
             u"30001"_s, u"ユニットバス"_s, u"浴槽"_s, u"水栓"_s, u"12999"_s})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    int rules = 0;
    for (const print::CanvasOperation& op : pages[0].operations)
        rules += op.kind == print::CanvasOperation::Kind::Line ? 1 : 0;
    // The four rows are the set's own header row and its three members.
    EXPECT_EQ(rules, 2 + 4 + 1); // header rules, four rows, the column end
    rova::test::screenshotIfAsked(print::renderPage(pages[0]), u"master-list-set-items"_s);
}

TEST_F(MasterListRunTest, TheB4ListIsLandscapeAndTheNextA4ListPortraitAgain)
{
    // Customer 1's fCD2 of 3 has a TblGrp row, while customer 2's 7 has none; the B4 page must
    // show the group name 官公庁.
    fill(module.TblGrp(), {{{fld::fCD, 3}, {fld::fMei, u"官公庁"_s}}});
    fill(module.TblTis(),
        {{{fld::fTeiCD, 1}, {fld::fTei1, u"東西建設株式会社"_s}, {fld::fHasu, 2},
             {fld::fCD2, 3}, {fld::fAdd1, u"東京都千代田区1-1"_s}},
            {{fld::fTeiCD, 2}, {fld::fTei1, u"南北工務店"_s}, {fld::fCD2, 7}}});
    MasterListRequest request;
    request.type = MasterListType::Customers;
    request.b4 = true;
    const std::vector<print::RecordedPage> b4 = print(request);
    ASSERT_EQ(b4.size(), 1u);
    // Landscape means the recorded page is wider than high.
    EXPECT_GT(b4[0].metrics.pageWidth, b4[0].metrics.pageHeight);
    const QStringList texts = b4[0].texts();
    for (const QString& text : {u"東西建設株式会社"_s, u"切り捨て"_s, u"官公庁"_s,
             u"東京都千代田区1-1"_s, u"[範囲指定：全件  件数：2]"_s})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    for (const print::CanvasOperation& op : b4[0].operations)
        EXPECT_NE(op.kind, print::CanvasOperation::Kind::Clip);
    rova::test::screenshotIfAsked(print::renderPage(b4[0]), u"master-list-customers-b4"_s);

    // The same request again on A4 must come out portrait, so the B4 run's orientation is not
    // carried over to the next list.
    request.b4 = false;
    const std::vector<print::RecordedPage> a4 = print(request);
    ASSERT_EQ(a4.size(), 1u);
    EXPECT_LT(a4[0].metrics.pageWidth, a4[0].metrics.pageHeight);
    EXPECT_TRUE(a4[0].texts().contains(u"2"_s)); // the rounding digit beside its text
    rova::test::screenshotIfAsked(print::renderPage(a4[0]), u"master-list-customers"_s);
}

} // namespace
