// The purchase-order and material-totals writers byte for byte over a small totals grid: which
// rows go out, which cells become plain numbers in which kind, the header items, the web
// pages' cells and the material totals' workbook.
#include "../text/estimatetextfixture.h"

#include "features/export/totals/materialtotalswriter.h"
#include "features/export/totals/purchaseorderwriter.h"
#include "model/largestfigures.h"
#include "model/totalscolumnfigures.h"
#include "platform/sheet/pagefit.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::exports;
using namespace rova::exports::test;
using namespace Qt::StringLiterals;

namespace {

using model::TotalsColumn;

QStringList gridRow(std::initializer_list<std::pair<TotalsColumn, const char*>> cells)
{
    // Every column starts as an empty string, so cells not named in `cells` stay empty.
    QStringList row(model::TotalsColumns);
    for (const auto& [column, text] : cells)
        row[column] = QString::fromUtf8(text);
    return row;
}

/// A heading of kind 1, an item row with every number, an item row with a quantity only and
/// a kind that is no number, an item row with a code but no quantity, price or amount, and the
/// total row.
TotalsExportData totals()
{
    using namespace model;
    // Five grid rows: heading 1 of 配管材, item 101 with every number, item 102 with a quantity and
    // kind "x", item 103 with a code only, and the 合計 row holding the amount and cost totals.
    TotalsExportData data;
    data.grid = TotalsGrid({gridRow({{TotalsCode, "1"}, {TotalsName, "配管材"}}),
        gridRow({{TotalsCode, "101"}, {TotalsName, "管<A>"}, {TotalsQuantity, "2"},
            {TotalsUnit, "本"}, {TotalsUnitPrice, "1,234.5"}, {TotalsAmount, "12,345"},
            {TotalsProfitRate, "12.5"}, {TotalsLabour, "1,234.5000"}, {TotalsPartNumber, "P-1"},
            {TotalsItemKind, "1"}}),
        gridRow({{TotalsCode, "102"}, {TotalsName, "継手"}, {TotalsQuantity, "3"},
            {TotalsItemKind, "x"}}),
        gridRow({{TotalsCode, "103"}, {TotalsName, "雑材"}, {TotalsItemKind, "1"}}),
        gridRow({{TotalsName, "合計"}, {TotalsAmount, "15,345"}, {TotalsCostAmount, "9,000"}})});
    data.header = texts({{fld::fKMei, u"本社改修"_s}, {fld::fMisNo2, u"A-01"_s},
        {fld::fKin, u"1100"_s}, {fld::fZei, u"100"_s}, {fld::fTeiKin, u"123456"_s},
        {fld::fTei1, u"ﾛｳﾞｧ,商事"_s}});
    data.taxFigures = {model::TaxMode::NotComputed, model::Currency::fromScaled(11000000),
        model::Currency::fromScaled(1000000), {}, 10, model::RoundingMode(1)};
    data.company = texts({{fld::fMei1, u"自社"_s}});
    // Kind 1 is named 配管, the name the purchase order writes for 品種名; kind "x" of row 102 has no
    // entry.
    data.kindNames = {{1, u"配管"_s}};
    // Grid pixel widths per column, read by the web pages and the workbook; e.g. 100 for the
    // amount gives width=100 in HTML and 13.0 in the workbook, and 273 for the name gives 35.0.
    data.columnWidths = {38, 273, 53, 52, 32, 62, 100, 63, 70, 61, 55, 60, 60, 60, 97, 110, 107,
        67, 63, 0};
    // Written as a line above the material totals' web table, as
    // WebPageTakesTheGridsWidthsAndABlankForAnEmptyCell expects.
    data.heading = u"0 本社改修"_s;
    return data;
}

EstimateExportChoices orderChoices(std::initializer_list<std::pair<const char*, const char*>> details)
{
    EstimateExportChoices choices;
    // A single empty item chooses no header item, so no header lines come before the rows.
    choices.headerItems = {{}};
    for (const auto& [label, code] : details)
        choices.detailItems.append({QString::fromUtf8(label), QString::fromLatin1(code)});
    return choices;
}

QString decoded(const QByteArray& bytes)
{
    return text::fromCp932(bytes);
}

} // namespace

TEST(PurchaseOrderWriter, CsvReformatsItsColumnsButNeverLabourOrProfitRate)
{
    const EstimateExportChoices choices = orderChoices({{"行番号", "24"}, {"品ｺｰﾄﾞ", "68"},
        {"単価", "29"}, {"金額", "30"}, {"利益率", "49"}, {"工数", "50"}, {"品種名", "128"}});
    // Tab text copies the grid's cells as shown, commas included, while CSV removes separators
    // from price and amount and writes an empty one as 0; labour keeps its text and is quoted for
    // its comma, and profit rate is unchanged. Only rows 101 and 102 go out, numbered 1 and 2.
    EXPECT_EQ(decoded(purchaseOrderText(totals(), choices, u'\t')),
        u"1\t101\t1,234.5\t12,345\t12.5\t1,234.5000\t配管\r\n"
        "2\t102\t\t\t\t\t\r\n"_s)
        << "a row with a code but no quantity, price or amount is left out";
    EXPECT_EQ(decoded(purchaseOrderText(totals(), choices, u',')),
        u"1,101,1234.5,12345,12.5,\"1,234.5000\",配管\r\n"
        "2,102,0,0,,,\r\n"_s)
        << "an empty 金額 is 0 in CSV; a kind that is no number has no name";
}

TEST(PurchaseOrderWriter, HeaderLinesGoOutWhateverTheCoverFlagSays)
{
    EstimateExportChoices choices = orderChoices({});
    choices.cover = false;
    choices.headerItems = {{u"見積金額"_s, u"14"_s}, {u"自社名１"_s, u"145"_s},
        {u"提出先上"_s, u"4"_s}, {u"自社名２"_s, u"146"_s}, {u"不明"_s, u"999"_s}};
    choices.detailItems = {{}};
    // Header lines are written although cover is false: 見積金額 is the total row's 15,345, not fKin;
    // 自社名２ and the unknown code 999 give empty lines; the single empty detail item gives an empty
    // line for each of the two written rows.
    EXPECT_EQ(decoded(purchaseOrderText(totals(), choices, u'\t')),
        u"15,345\r\n自社\r\nﾛｳﾞｧ,商事\r\n\r\n\r\n\r\n\r\n"_s)
        << "the header lines, then an empty line per written row";
    // In CSV the amount loses its separator and the text holding a comma is quoted.
    EXPECT_EQ(decoded(purchaseOrderText(totals(), choices, u',')),
        u"15345\r\n自社\r\n\"ﾛｳﾞｧ,商事\"\r\n\r\n\r\n\r\n\r\n"_s);
}

TEST(PurchaseOrderWriter, WebPageKeepsTheGridsTextsAndItsEmptyCells)
{
    EstimateExportChoices choices
        = orderChoices({{"品名", "26"}, {"単価", "29"}, {"金額", "30"}});
    choices.headerItems = {{u"見積原価"_s, u"44"_s}};
    // The purchase order page keeps the grid's texts with separators, escapes < and >, and sets
    // fixed widths of 300 and 80 rather than the grid's; 見積原価 is the total row's cost amount
    // 9,000.
    EXPECT_EQ(decoded(purchaseOrderHtml(totals(), choices)),
        u"<html><title>本社改修</title><body>\r\n"
        "<table border=\"1\" width=\"100%\">\r\n"
        "<tr><th>見積原価</th><td>9,000</td></tr>\r\n"
        "</table><br>\r\n"
        "<table border=\"1\" width=\"100%\">\r\n"
        "<tr><th width=300>品名</th><th width=80>単価</th><th width=80>金額</th></tr>\r\n"
        "<tr><td ALIGN=left width=300>管&lt;A&gt;</td><td ALIGN=right width=80>1,234.5</td>"
        "<td ALIGN=right width=80>12,345</td></tr>\r\n"
        "<tr><td ALIGN=left width=300>継手</td><td ALIGN=right width=80></td>"
        "<td ALIGN=right width=80></td></tr>\r\n"
        "</table></body></html>\r\n"_s);
}

TEST(MaterialTotalsWriter, NumberColumnsArePlainInTabTextAndCsvAlike)
{
    EstimateExportChoices choices;
    choices.cover = false;
    choices.headerItems = {{u"工事名"_s, QString::fromLatin1(fld::fKMei)}};
    choices.detailItems = {{u"品名"_s, u"26"_s}, {u"金額"_s, u"30"_s}, {u"工数"_s, u"50"_s},
        {u"品番"_s, u"25"_s}};
    // Amount 12,345 becomes 12345 and labour 1,234.5000 becomes 1234.5 with either separator; the
    // heading and total rows go out too, and no header lines come out because cover is false.
    const QString expected = u"配管材|||\r\n管<A>|12345|1234.5|P-1\r\n継手|||\r\n雑材|||\r\n"
                             "合計|15345||\r\n"_s;
    for (const QChar separator : {QChar(u'\t'), QChar(u',')})
        EXPECT_EQ(decoded(materialTotalsText(totals(), choices, separator)),
            QString(expected).replace(u'|', separator))
            << "every row, the heading and the total too; no header lines without the cover";
}

TEST(MaterialTotalsWriter, HeaderAmountsFollowTheTaxModeAndTheKind)
{
    EstimateExportChoices choices;
    choices.headerItems = {{u"税抜金額"_s, QString::fromLatin1(fld::fKin)},
        {u"定価金額"_s, QString::fromLatin1(fld::fTeiKin)}};
    choices.detailItems = {{}};
    TotalsExportData data = totals();
    // An empty grid leaves only the two header lines to compare.
    data.grid = {};
    EXPECT_EQ(decoded(materialTotalsText(data, choices, u',')), u"1000\r\n123456\r\n"_s)
        << "tax mode 2: fKin - fZei";
    data.taxFigures.taxMode = model::TaxMode::Included;
    data.taxFigures.taxIncluded = model::Currency::fromScaled(12210000); // net 1,110 at 10 %
    EXPECT_EQ(decoded(materialTotalsText(data, choices, u',')), u"1000\r\n123456\r\n"_s)
        << "tax mode 3: fKin - fZei as the rows sum them, not the net of the total with tax";
    data.taxFigures.taxMode = model::TaxMode::Computed;
    // Computed mode still yields fKin minus fZei, 1100 - 100 = 1000, while the figures hold lines
    // of tax; clearing taxOfLines below gives fKin 1100 itself.
    EXPECT_EQ(decoded(materialTotalsText(data, choices, u'\t')), u"1000\r\n123456\r\n"_s)
        << "tax mode 1 holding a tax line: the line is no sale";
    data.taxFigures.taxOfLines = {};
    EXPECT_EQ(decoded(materialTotalsText(data, choices, u'\t')), u"1100\r\n123456\r\n"_s);
    // The web page shows the same amounts with thousands separators.
    EXPECT_TRUE(decoded(materialTotalsHtml(data, choices))
                    .contains(u"<tr><th>税抜金額</th><td>1,100</td></tr>\r\n"
                              "<tr><th>定価金額</th><td>123,456</td></tr>\r\n"_s));
}

TEST(MaterialTotalsWriter, WebPageTakesTheGridsWidthsAndABlankForAnEmptyCell)
{
    EstimateExportChoices choices;
    choices.cover = false;
    choices.detailItems = {{u"品ｺｰﾄﾞ"_s, u"68"_s}, {u"単位"_s, u"28"_s}, {u"金額"_s, u"30"_s}};
    // Cover false still writes an empty header table, then the heading line; widths come from
    // columnWidths (38, 32 and 100), the heading row shows its code 1, and each empty cell is
    // written as a single space.
    const QString page = decoded(materialTotalsHtml(totals(), choices));
    EXPECT_TRUE(page.startsWith(u"<html><title>本社改修</title><body>\r\n"
                                "<table border=\"1\" width=\"100%\">\r\n</table><br>\r\n"
                                "0 本社改修<br>\r\n<table border=\"1\" width=\"100%\">\r\n"
                                "<tr><th width=38>品ｺｰﾄﾞ</th><th width=32>単位</th>"
                                "<th width=100>金額</th></tr>\r\n"
                                "<tr><td ALIGN=right width=38>1</td><td ALIGN=left width=32> </td>"
                                "<td ALIGN=right width=100> </td></tr>\r\n"_s))
        << page.toStdString();
    EXPECT_TRUE(page.endsWith(u"</table><br>\r\n</body></html>\r\n"_s));
}

TEST(MaterialTotalsWriter, WorkbookSheetsAndWidths)
{
    EstimateExportChoices choices;
    choices.headerItems = {{}};
    // The empty middle item keeps an empty column B, so 金額 lands in column C.
    choices.detailItems = {{u"品名"_s, u"26"_s}, {}, {u"金額"_s, u"30"_s}};
    sheet::Workbook book = materialTotalsWorkbook(totals(), choices);
    // With the cover there are two sheets: 件名 for the header items and 材料集計 for the rows.
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheet(0).name(), u"件名"_s);
    EXPECT_TRUE(book.sheet(0).cells().empty()) << "no header item chosen";
    const sheet::Worksheet& table = book.sheet(1);
    EXPECT_EQ(table.name(), u"材料集計"_s);
    EXPECT_EQ(table.cell(u"A1"_s).text(), u"品名"_s);
    EXPECT_EQ(table.cell(u"C1"_s).text(), u"金額"_s);
    EXPECT_EQ(table.columnWidth(3), 13.0) << "100 px";
    EXPECT_EQ(table.columnWidth(1), 35.0);
    // Row 3 is item 101 after the heading row 2; its amount is a number 12345 formatted #,##0 so
    // it shows as in the grid.
    EXPECT_EQ(table.cell(u"C3"_s).number(), 12345) << "typed as the grid shows it";
    EXPECT_EQ(table.cell(u"C3"_s).style.numberFormat, u"#,##0"_s);

    choices.cover = false;
    // Without the cover only one sheet is made, named 明細1, whose row 2 holds the heading 配管材.
    book = materialTotalsWorkbook(totals(), choices);
    ASSERT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.sheet(0).name(), u"明細1"_s);
    EXPECT_EQ(book.sheet(0).cell(u"A2"_s).text(), u"配管材"_s);
}

// The grid's layout keeps 71 pixels for an amount (9 characters in the workbook), too narrow for
// a job of ¥1.6 billion ("###" in the spreadsheet program): a column of figures is as wide as its
// largest figure needs at the sheet's font, quantities of seven whole digits and labour hours
// included; a text column keeps the grid's width.
TEST(MaterialTotalsWriter, ColumnsOfFiguresPrintTheLargestFiguresWhole)
{
    using namespace model;
    TotalsExportData data = totals();
    // The same widths as totals() except 71 instead of 100 for the amount.
    data.columnWidths = {38, 273, 53, 52, 32, 62, 71, 63, 70, 61, 55, 60, 60, 60, 97, 110, 107,
        67, 63, 0};
    data.grid = TotalsGrid({gridRow({{TotalsCode, "101"}, {TotalsName, "鉄骨"},
                                {TotalsQuantity, "1,234,567.891"}, {TotalsUnitPrice, "1,308.5"},
                                {TotalsAmount, "1,615,434,231"}, {TotalsLabour, "999,999.9999"}}),
        gridRow({{TotalsName, "合計"}, {TotalsAmount, "1,615,434,231"}})});
    EstimateExportChoices choices;
    choices.headerItems = {{}};
    const struct {
        const char* code;
        TotalsColumn column;
    } items[] = {{"26", TotalsName}, {"27", TotalsQuantity}, {"29", TotalsUnitPrice},
        {"30", TotalsAmount}, {"47", TotalsCostAmount}, {"50", TotalsLabour}};
    for (const auto& item : items)
        choices.detailItems.append({QString::fromLatin1(item.code), QString::fromLatin1(item.code)});
    const sheet::Workbook book = materialTotalsWorkbook(data, choices);
    const sheet::Worksheet& table = book.sheet(1);
    const auto prints = [&](int column, const QString& figure) {
        // A column prints a figure whole when its printed width reaches the width the figure's
        // digits need at the sheet's font size.
        return sheet::printedColumnWidth(table, column)
            >= sheet::printedWidthShowing(sheet::digitWidthsOf(figure), table.sheetFontSize());
    };
    for (int place = 0; place < int(std::size(items)); ++place) {
        const TotalsColumn column = items[place].column;
        SCOPED_TRACE(items[place].code);
        for (int row = 0; row < data.grid.rowCount(); ++row)
            EXPECT_TRUE(prints(place + 1, data.grid.cell(row, column))) << row;
        // Besides the grid's cells, each column must also fit the largest figure its column kind
        // can hold, even where the grid holds none, as for the cost amount here.
        EXPECT_TRUE(prints(place + 1, largestFigure(totalsColumnFigure(column))));
    }
    // The name column is text, so it keeps the 273 px grid width, 35.0, unwidened.
    EXPECT_EQ(table.columnWidth(1), 35.0) << "a text column keeps 273 px";
}

// Totals of ¥100 billion and more, wider than the largest figure of an estimate of ¥10 billion
// the columns are sized for: each column of figures widens to the widest figure it holds, as
// the estimate workbook's do, so that none shows "###".
TEST(MaterialTotalsWriter, ColumnsOfFiguresWidenToTheirWidestFigure)
{
    using namespace model;
    TotalsExportData data = totals();
    // The unit price, amount and cost figures here exceed the range the columns are sized for, so
    // only widening to the widest figure held makes them fit.
    data.grid = TotalsGrid({gridRow({{TotalsCode, "101"}, {TotalsName, "鉄骨"},
                                {TotalsQuantity, "1"}, {TotalsUnitPrice, "877,373,183,750"},
                                {TotalsAmount, "877,373,183,750"},
                                {TotalsCostAmount, "27,757,393,414,706"}}),
        gridRow({{TotalsName, "合計"}, {TotalsAmount, "922,337,203,685,477"},
            {TotalsCostAmount, "27,757,393,414,706"}})});
    EstimateExportChoices choices;
    choices.headerItems = {{}};
    const struct {
        const char* code;
        TotalsColumn column;
    } items[] = {{"29", TotalsUnitPrice}, {"30", TotalsAmount}, {"47", TotalsCostAmount}};
    for (const auto& item : items)
        choices.detailItems.append({QString::fromLatin1(item.code), QString::fromLatin1(item.code)});
    const sheet::Workbook book = materialTotalsWorkbook(data, choices);
    const sheet::Worksheet& table = book.sheet(1);
    for (int place = 0; place < int(std::size(items)); ++place)
        for (int row = 0; row < data.grid.rowCount(); ++row) {
            const QString figure = data.grid.cell(row, items[place].column);
            // Each row's figure is checked against its column, the total row's 922,337,203,685,477
            // included.
            EXPECT_GE(sheet::printedColumnWidth(table, place + 1),
                sheet::printedWidthShowing(sheet::digitWidthsOf(figure), table.sheetFontSize()))
                << items[place].code << " " << figure.toStdString();
        }
}
