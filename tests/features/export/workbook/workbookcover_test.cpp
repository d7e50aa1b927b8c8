/*
 * Checks the cover sheet, the first sheet of the workbook writeEstimateWorkbook builds, across
 * paper layouts 0 to 7. The tests cover where header fields, tax figures and the own company land,
 * which cells merge, the heights and alignment of the rows around dotted rules, and the page
 * setup. The cover helper changes only the paper and speedFirst choices from the default options,
 * and it settles merged values before any test reads a cell. The last test also saves each layout
 * with sheet::saveXlsx and compares the row heights read back from the file with the heights the
 * sheets hold.
 */
#include "features/export/workbook/estimateworkbookwriter.h"
#include "platform/sheet/xlsxfile.h"
#include "support/tempdir.h"
#include "support/xlsxpart.h"
#include "support/xlsxrowheights.h"
#include "workbookfixture.h"

#include <gtest/gtest.h>

namespace rova::exports {
namespace {

using test::estimate;
using test::set;

// Returns a copy of sheet 0 after settleMergedValues, so a value written inside a merged range is
// checked where the merged area shows it.
sheet::Worksheet cover(const EstimateWorkbookData& data, int paper, bool speed = false)
{
    ExcelExportOptions options;
    options.paper = paper;
    options.speedFirst = speed;
    sheet::Workbook book = writeEstimateWorkbook(data, options, true);
    book.sheet(0).settleMergedValues();
    return book.sheet(0);
}

// Matches only a merge equal to the parsed range; a merge that overlaps or contains it does not
// count.
bool merged(const sheet::Worksheet& s, const char* range)
{
    const sheet::CellRange wanted = sheet::rangeAt(QString::fromLatin1(range));
    return std::find(s.merges().begin(), s.merges().end(), wanted) != s.merges().end();
}

TEST(WorkbookCover, ShowsTheHeaderTheFiguresAndTheOwnCompany)
{
    EstimateWorkbookData data = estimate(1);
    set(data.header, fld::fNengo2, QStringLiteral("令和"));
    set(data.header, fld::fYY2, 2026);
    set(data.header, fld::fWa2, 2018);
    set(data.header, fld::fMM2, 12);
    set(data.header, fld::fDD2, 5);
    const sheet::Worksheet s = cover(data, 0);
    EXPECT_EQ(s.cell(QStringLiteral("D2")).text(), u"御見積書");
    EXPECT_EQ(s.cell(QStringLiteral("D2")).style.fontSize, 26);
    EXPECT_TRUE(merged(s, "D2:G2"));
    // The year shown is fYY2 minus fWa2: 2026 − 2018 gives 8.
    EXPECT_EQ(s.cell(QStringLiteral("J2")).text(), u"令和8年12月5日");
    EXPECT_FALSE(s.cell(QStringLiteral("B4")).hasValue()) << "one customer line";
    EXPECT_EQ(s.cell(QStringLiteral("B5")).text(), u"株式会社サンプル 御中");
    EXPECT_EQ(s.cell(QStringLiteral("J4")).text(), u"001");
    EXPECT_EQ(s.cell(QStringLiteral("J4")).style.numberFormat, u"@");
    EXPECT_EQ(s.cell(QStringLiteral("B6")).text(), u"下記の通りお見積り申し上げます。");
    EXPECT_EQ(s.cell(QStringLiteral("C9")).number(), 12345);
    EXPECT_EQ(s.cell(QStringLiteral("C10")).number(), 1235);
    // The total is the sum of the two figures above it: 12345 + 1235 = 13580.
    EXPECT_EQ(s.cell(QStringLiteral("C11")).number(), 13580);
    EXPECT_EQ(s.cell(QStringLiteral("C11")).style.fontSize, 20);
    EXPECT_EQ(s.cell(QStringLiteral("C9")).style.numberFormat, u"\"¥\"#,##0;\"¥\"\\-#,##0");
    EXPECT_EQ(s.cell(QStringLiteral("H9")).text(), u"ローヴァ建設株式会社");
    EXPECT_EQ(s.cell(QStringLiteral("G11")).text(), u"〒        ");
    EXPECT_EQ(s.cell(QStringLiteral("J13")).text(), u"FAX 03-1111-3333");
    EXPECT_EQ(s.cell(QStringLiteral("I14")).text(), u"山田");
    EXPECT_EQ(s.cell(QStringLiteral("B18")).text(), u"工事名");
    EXPECT_EQ(s.cell(QStringLiteral("C18")).text(), u"本社改修工事");
    EXPECT_EQ(s.cell(QStringLiteral("B5")).style.bottom, (sheet::BorderLine{0, 3}));
    EXPECT_EQ(s.rowHeight(31), 17.25) << "the first page's frame ends below row 30";
    ASSERT_EQ(s.boxes().size(), 3u);
    // The row of boxes at 640, 676 and 712 points reaches past column J: it moves left until
    // its last box ends in J, keeping its spacing and height.
    EXPECT_DOUBLE_EQ(s.boxes()[2].left - s.boxes()[0].left, 72);
    EXPECT_LT(s.boxes()[2].left, 712);
    EXPECT_EQ(s.boxes()[2].top, 248);
    // OOXML paper size 9 is A4, set to landscape for layout 0.
    EXPECT_EQ(s.pageSetup().paperSize, 9);
    EXPECT_TRUE(s.pageSetup().landscape);
    EXPECT_EQ(s.pageSetup().bottomMargin, 57);
}

TEST(WorkbookCover, WithoutTheOwnCompanyItsBlockStaysEmpty)
{
    EstimateWorkbookData data = estimate(1);
    data.ownCompany.reset();
    set(data.header, fld::fTei2, QStringLiteral("工事部"));
    const sheet::Worksheet s = cover(data, 2);
    EXPECT_FALSE(s.cell(QStringLiteral("E9")).hasValue());
    EXPECT_FALSE(s.cell(QStringLiteral("D11")).hasValue());
    EXPECT_FALSE(merged(s, "E9:I9"));
    EXPECT_EQ(s.cell(QStringLiteral("E9")).style.numberFormat, u"@") << "formats stay";
    EXPECT_EQ(s.cell(QStringLiteral("F14")).text(), u"担当：");
    EXPECT_EQ(s.cell(QStringLiteral("G14")).text(), u"山田");
    // With fTei2 set, the customer takes two lines: the name in B4 and the department with 御中 in
    // B5. In the first test, with only one customer line, B4 stayed empty.
    EXPECT_EQ(s.cell(QStringLiteral("B4")).text(), u"株式会社サンプル");
    EXPECT_EQ(s.cell(QStringLiteral("B5")).text(), u"工事部 御中");
}

TEST(WorkbookCover, TitlesInsideTheirMergeAreShownByTheMergedArea)
{
    const EstimateWorkbookData data = estimate(1);
    // Layout 4 puts the title at C2 at 22 points and joins the telephone and fax numbers in one
    // cell, whereas layout 0 puts the title at D2 at 26 points.
    const sheet::Worksheet b5 = cover(data, 4);
    EXPECT_EQ(b5.cell(QStringLiteral("C2")).text(), u"御見積書");
    EXPECT_EQ(b5.cell(QStringLiteral("C2")).style.fontSize, 22);
    EXPECT_EQ(b5.sheetFontSize(), 10);
    EXPECT_EQ(b5.cell(QStringLiteral("E13")).text(), u"TEL 03-1111-2222 FAX 03-1111-3333");

    const sheet::Worksheet separate = cover(data, 6);
    EXPECT_EQ(separate.cell(QStringLiteral("E1")).text(), u"御見積書");
    EXPECT_EQ(
        separate.cell(QStringLiteral("E1")).style.horizontal, sheet::HorizontalAlignment::Center);
    EXPECT_EQ(separate.cell(QStringLiteral("D24")).text(), u"〒        ");
    EXPECT_EQ(
        separate.cell(QStringLiteral("D24")).style.horizontal, sheet::HorizontalAlignment::Right);
    // Layout 6 breaks the page after row 29, so the cover stands on a page of its own.
    EXPECT_TRUE(separate.pageBreaks().contains(29));

    // With speedFirst on, layout 4 puts the title at D2 instead of C2.
    const sheet::Worksheet speed = cover(data, 4, true);
    EXPECT_EQ(speed.cell(QStringLiteral("D2")).text(), u"御見積書");
}

TEST(WorkbookCover, AnUnknownTaxModeShowsZeroFigures)
{
    EstimateWorkbookData data = estimate(1);
    set(data.header, fld::fZSyori, QStringLiteral("0"));
    const sheet::Worksheet s = cover(data, 3);
    EXPECT_EQ(s.cell(QStringLiteral("C9")).number(), 0);
    EXPECT_EQ(s.cell(QStringLiteral("C11")).number(), 0);
    set(data.header, fld::fZSyori, QStringLiteral("2"));
    set(data.header, fld::fZei, 1000.0);
    // With mode 2, the entered tax of 1000 is shown as it is, and the figure before tax becomes
    // 12345 − 1000 = 11345, so C9 + C10 still equals C11.
    const sheet::Worksheet entered = cover(data, 3);
    EXPECT_EQ(entered.cell(QStringLiteral("C9")).number(), 11345);
    EXPECT_EQ(entered.cell(QStringLiteral("C10")).number(), 1000);
    EXPECT_EQ(entered.cell(QStringLiteral("C11")).number(), 12345);
}

// The rows of text above and below the cover's dotted rules have room for a line of the cover's
// font in any font a spreadsheet program sets it in (LibreOffice's lines are taller than the
// ones the layouts were drawn for): at least 18 points, the text centred between the rules,
// in every layout that draws them.
TEST(WorkbookCover, TextBetweenDottedRulesHasRoomAboveTheRule)
{
    // Counts the cells with a dotted bottom border (line style 2), so the test fails when no
    // layout draws one rather than passing with nothing checked.
    int ruled = 0;
    for (int paper = 0; paper < 8; ++paper) {
        const sheet::Worksheet s = cover(estimate(1), paper);
        for (const auto& [at, cell] : s.cells()) {
            // Only the first 30 rows are taken as the cover's.
            if (at.row > 30 || !cell.style.bottom || cell.style.bottom->lineStyle != 2)
                continue;
            ++ruled;
            for (const sheet::CellRef text : {at, sheet::CellRef{at.row + 1, at.column}}) {
                // A row without a set height counts as 0 and so fails the 18-point minimum.
                EXPECT_GE(s.rowHeight(text.row).value_or(0), 18) << paper << " row " << text.row;
                EXPECT_EQ(s.cell(text).style.vertical, sheet::VerticalAlignment::Center)
                    << paper << " row " << text.row;
            }
        }
    }
    EXPECT_GT(ruled, 0) << "the layouts draw dotted rules";
}

// A written workbook gives every row of every layout the height the layout set (the cover's
// rows of 15 points among them) and every other row the sheet's default, on the cover and on
// the pages of lines.
TEST(WorkbookCover, TheWrittenFileKeepsEveryRowsHeight)
{
    const rova::test::TempDir dir;
    for (int paper = 0; paper < 8; ++paper) {
        ExcelExportOptions options;
        options.paper = paper;
        // Sixty lines give each layout pages of lines as well as the cover.
        const sheet::Workbook book = writeEstimateWorkbook(estimate(60), options, true);
        const QString file = dir.file(QStringLiteral("layout%1.xlsx").arg(paper));
        sheet::saveXlsx(book, file);
        for (int index = 0; index < book.sheetCount(); ++index) {
            const sheet::Worksheet& s = book.sheet(index);
            const rova::test::WrittenRowHeights written
                = rova::test::writtenRowHeights(rova::test::xlsxPart(
                    file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index + 1)));
            ASSERT_FALSE(s.rowHeights().empty()) << paper;
            // last is one past the highest row with a set height, so the first row after the
            // layout's rows is also checked to carry the default height.
            const int last = s.rowHeights().rbegin()->first + 1;
            for (int row = 1; row <= last; ++row)
                EXPECT_EQ(written.of(row), s.rowHeight(row).value_or(sheet::kDefaultRowHeight))
                    << "layout " << paper << " sheet " << index + 1 << " row " << row;
        }
    }
}

} // namespace
} // namespace rova::exports
