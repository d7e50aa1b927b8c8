/*
 * Tests how writeEstimateWorkbook fills the line rows of a work item on the first sheet. It checks
 * the number values and formats of quantity, price and amount, and which cells each line kind
 * fills. It also checks what enters the footer total, the lump-sum and tax-included cases, how
 * names split at an underscore, the print-header total text, and the error raised by an amount
 * that is no number. Most cases go through `writeLines`, which uses paper 2 and reads sheet 0.
 */
#include "features/export/workbook/estimateworkbookwriter.h"
#include "workbookfixture.h"

#include <gtest/gtest.h>

namespace rova::exports {
namespace {

using test::estimate;
using test::line;

/// The first page of paper 2 (A4 portrait with remarks): line rows from 22, E quantity,
/// F unit, G price, H amount, I remark; the footer of a short work item in row 46.
sheet::Worksheet writeLines(std::vector<WorkbookLine> lines, ExcelExportOptions options = {},
    int paper = 2, bool underscoreAsSpace = true)
{
    // estimate(0) keeps the fixture's header, company and print headers but has no lines, so the
    // caller's lines are the only ones written.
    EstimateWorkbookData data = estimate(0);
    data.workItems[0].lines = std::move(lines);
    options.paper = paper;
    // underscoreAsSpace goes straight to the writer; only the name-splitting cases pass false.
    return writeEstimateWorkbook(data, options, underscoreAsSpace).sheet(0);
}

TEST(WorkbookLines, NumbersAreTypedWithAFormatThatShowsWhatThePatternShows)
{
    // `half` checks three roundings: quantity 0.5 keeps a three-place format, unit price 1234.56
    // is stored as 1234.6 with a one-place format, and amount 1234.5 is stored as 1235 with a
    // whole-number format.
    WorkbookLine half = line(QStringLiteral("半端"), QStringLiteral("1234.5"));
    half.quantity = QStringLiteral("0.5");
    half.unitPrice = QStringLiteral("1234.56");
    WorkbookLine whole = line(QStringLiteral("整数"), QStringLiteral("0"));
    whole.quantity = QStringLiteral("3");
    whole.unitPrice = QStringLiteral("2.96");
    // `again` repeats half's amount of 1234.5, so the footer total shows whether rounded or
    // unrounded amounts are summed.
    const WorkbookLine again = line(QStringLiteral("半端2"), QStringLiteral("1234.5"));
    const sheet::Worksheet s = writeLines({half, whole, again});
    EXPECT_EQ(s.cell(QStringLiteral("E22")).number(), 0.5);
    EXPECT_EQ(s.cell(QStringLiteral("E22")).style.numberFormat, u"#,###.###;-#,###.###;");
    EXPECT_EQ(s.cell(QStringLiteral("G22")).number(), 1234.6);
    EXPECT_EQ(s.cell(QStringLiteral("G22")).style.numberFormat, u"#,###.#;-#,###.#;");
    EXPECT_EQ(s.cell(QStringLiteral("H22")).number(), 1235) << "amounts round half away";
    EXPECT_EQ(s.cell(QStringLiteral("H22")).style.numberFormat, u"#,###;-#,###;");
    EXPECT_EQ(s.cell(QStringLiteral("E23")).style.numberFormat, u"#,###;-#,###;");
    // Unit price 2.96 rounds to 3.0, which has no fraction, so the cell gets the whole-number
    // format.
    EXPECT_EQ(s.cell(QStringLiteral("G23")).style.numberFormat, u"#,###;-#,###;") << "3.0";
    EXPECT_EQ(s.cell(QStringLiteral("H23")).number(), 0) << "the format shows 0 as nothing";
    EXPECT_EQ(s.cell(QStringLiteral("F22")).text(), u"個");
    // Footer total is 1234.5 + 0 + 1234.5 = 2469; summing the rounded cells would give 1235 + 0 +
    // 1235 = 2470.
    EXPECT_EQ(s.cell(QStringLiteral("H46")).number(), 2469) << "the total sums unrounded amounts";
}

TEST(WorkbookLines, LineKindsDecideTheCellsAndTheTotal)
{
    // Each line's `kind` is set by hand, and rows 22 to 27 then hold the six lines in the order
    // they are passed.
    WorkbookLine tax = line(QStringLiteral("消費税"), QStringLiteral("10"));
    tax.kind = 4;
    WorkbookLine subtotal = line(QStringLiteral("小計"), QStringLiteral("1000"));
    subtotal.kind = 5;
    WorkbookLine note = line(QStringLiteral("注記"), QStringLiteral("7"));
    note.kind = 6;
    WorkbookLine priced = line(QStringLiteral("別途"), QStringLiteral("20"));
    priced.kind = 7;
    priced.priceText = QStringLiteral("別途");
    priced.amountText = QStringLiteral("御相談");
    WorkbookLine title = line(QStringLiteral("【見出し】"), QStringLiteral("x"));
    title.kind = 8;
    title.remark = QStringLiteral("見えない");
    WorkbookLine remark = line(QStringLiteral("普通"));
    remark.remark = QStringLiteral("備考あり");
    const sheet::Worksheet s = writeLines({tax, subtotal, note, priced, title, remark});
    EXPECT_FALSE(s.cell(QStringLiteral("E22")).hasValue()) << "tax lines show no quantity";
    EXPECT_EQ(s.cell(QStringLiteral("H22")).number(), 10);
    EXPECT_FALSE(s.cell(QStringLiteral("E23")).hasValue());
    EXPECT_EQ(s.cell(QStringLiteral("H23")).number(), 1000);
    EXPECT_EQ(s.cell(QStringLiteral("E24")).number(), 1);
    EXPECT_EQ(s.cell(QStringLiteral("G25")).text(), u"別途");
    EXPECT_EQ(s.cell(QStringLiteral("H25")).text(), u"御相談");
    EXPECT_EQ(s.cell(QStringLiteral("B26")).text(), u"【見出し】");
    EXPECT_FALSE(s.cell(QStringLiteral("H26")).hasValue());
    EXPECT_FALSE(s.cell(QStringLiteral("I26")).hasValue());
    EXPECT_EQ(s.cell(QStringLiteral("I27")).text(), u"備考あり");
    EXPECT_EQ(s.cell(QStringLiteral("H46")).number(), 10 + 20 + 100)
        << "subtotal and note lines are not added; the price-text line's number is";
}

TEST(WorkbookLines, LumpSumLinesLoseTheirPriceOnlyWithTheOption)
{
    WorkbookLine lump = line(QStringLiteral("諸経費"), QStringLiteral("5000"));
    // The unit has spaces on both sides, yet the option still blanks the price, so the writer
    // compares the unit without those spaces.
    lump.unit = QStringLiteral(" 式 ");
    ExcelExportOptions options;
    EXPECT_EQ(writeLines({lump}, options).cell(QStringLiteral("G22")).number(), 5000);
    options.blankLumpSumPrice = true;
    const sheet::Worksheet s = writeLines({lump}, options);
    EXPECT_FALSE(s.cell(QStringLiteral("G22")).hasValue());
    // Only the unit price is blanked; quantity and amount keep their values.
    EXPECT_EQ(s.cell(QStringLiteral("E22")).number(), 1);
    EXPECT_EQ(s.cell(QStringLiteral("H22")).number(), 5000);
}

TEST(WorkbookLines, PricesIncludingTaxShowTheTaxIncludedFigures)
{
    WorkbookLine l = line(QStringLiteral("税込"), QStringLiteral("100"));
    l.taxIncludedPrice = 110;
    l.taxIncludedAmount = 110;
    EstimateWorkbookData data = estimate(0);
    // Changes fZSyori from the fixture's "1" to "3". The price and amount cells then take
    // taxIncludedPrice and taxIncludedAmount (110) instead of the line's 100, and the total is 2 ×
    // 110.
    data.header[QString::fromLatin1(fld::fZSyori)] = QStringLiteral("3");
    data.workItems[0].lines = {l, l};
    ExcelExportOptions options;
    options.paper = 2;
    const sheet::Worksheet s = writeEstimateWorkbook(data, options, true).sheet(0);
    EXPECT_EQ(s.cell(QStringLiteral("G22")).number(), 110);
    EXPECT_EQ(s.cell(QStringLiteral("H22")).number(), 110);
    EXPECT_EQ(s.cell(QStringLiteral("H46")).number(), 220);
}

TEST(WorkbookLines, NamesSplitOrShowTheirFirstUnderscoreAsABlank)
{
    struct Case {
        int paper;
        bool blank;
        const char* name;
        const char* b;
        const char* d;
    };
    // Each case gives paper, underscoreAsSpace, name, then the expected B and D texts. Papers 0
    // and 7 split at the first underscore only ("A_B_C" gives "A" and "B_C"), whatever the flag.
    // Paper 1 turns that underscore into a space only when the flag is set. On paper 5 the
    // full-width underscore stays as written.
    const Case cases[] = {{0, true, "ABC_DEF", "ABC", "DEF"}, {0, true, "_DEF", "", "DEF"},
        {0, true, "ABC_", "ABC", ""}, {0, true, "A_B_C", "A", "B_C"}, {0, true, "ABC", "ABC", ""},
        {7, false, "配管_φ20", "配管", "φ20"}, {1, true, "A_B_C", "A B_C", ""},
        {1, false, "A_B_C", "A_B_C", ""}, {5, true, "Ａ＿Ｂ", "Ａ＿Ｂ", ""}};
    for (const Case& c : cases) {
        const sheet::Worksheet s =
            writeLines({line(QString::fromUtf8(c.name))}, {}, c.paper, c.blank);
        // Papers 5 and 7 start their line rows at 20; the other papers start at 22.
        const int firstLine = c.paper == 5 || c.paper == 7 ? 20 : 22;
        // cellName takes {row, column}, so column 2 is B and column 4 is D.
        EXPECT_EQ(s.cell(sheet::cellName({firstLine, 2})).text(), QString::fromUtf8(c.b)) << c.name;
        EXPECT_EQ(s.cell(sheet::cellName({firstLine, 4})).text(), QString::fromUtf8(c.d)) << c.name;
    }
}

TEST(WorkbookLines, ThePrintHeadersRowTextsReplaceTheDialogsOnes)
{
    EstimateWorkbookData data = estimate(1);
    data.printHeaders[99].total = QStringLiteral("工事計");
    ExcelExportOptions options;
    options.paper = 2;
    // When printHeaders[99] has a `total`, the footer shows it in B46.
    EXPECT_EQ(writeEstimateWorkbook(data, options, true).sheet(0).cell(QStringLiteral("B46")).text(),
        u"工事計");
    // With entry 99 gone, the footer falls back to the default total text.
    data.printHeaders.erase(99);
    EXPECT_EQ(writeEstimateWorkbook(data, options, true).sheet(0).cell(QStringLiteral("B46")).text(),
        u"合　　計");
}

TEST(WorkbookLines, ALineWhoseAmountIsNoNumberEndsTheExport)
{
    WorkbookLine bad = line(QStringLiteral("壊れた行"), QStringLiteral("12a"));
    // A normal line whose amount "12a" is no number makes writeEstimateWorkbook throw
    // std::runtime_error, so callers must catch it.
    EXPECT_THROW(writeLines({bad}), std::runtime_error);
}

} // namespace
} // namespace rova::exports
