// The estimate text export's writers byte for byte: tab text, CSV and the web page in CP932
// with CR LF and no byte-order mark, the cover amounts of the tax modes, and the field
// workbook's sheets, widths and number texts.
#include "estimatetextfixture.h"

#include "features/export/text/estimatefieldsworkbook.h"
#include "features/export/text/estimatehtmlwriter.h"
#include "features/export/text/estimatetextwriter.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::exports;
using namespace rova::exports::test;
using namespace Qt::StringLiterals;

namespace {

// With no cover texts, every header item takes its value from the estimate data.
CoverTexts noCoverTexts()
{
    return {};
}

QByteArray cp932(const QString& text)
{
    return text::toCp932(text);
}

} // namespace

TEST(EstimateCoverAmounts, TaxModesGiveAmountTaxAndTotal)
{
    using model::Currency;
    // fKin, fZei, fSouKin, fZRitsu, fZSyori, fZHasu
    const auto amounts
        = [](double kin, double zei, double souKin, int rate, int mode, int rounding) {
              const CoverAmounts a = coverAmountsOf({model::TaxMode(mode),
                  Currency::fromDouble(kin).value(), Currency::fromDouble(zei).value(),
                  Currency::fromDouble(souKin).value(), rate, model::RoundingMode(rounding)});
              return QStringList{a.withoutTax.toText(), a.tax.toText(), a.withTax.toText()};
          };
    // 5 % of 990 is 49.5. Rounding 1 and 3 give 50, and rounding 2 gives 49.
    EXPECT_EQ(amounts(990, 0, 0, 5, 1, 1), (QStringList{u"990"_s, u"50"_s, u"1040"_s}));
    EXPECT_EQ(amounts(990, 0, 0, 5, 1, 2), (QStringList{u"990"_s, u"49"_s, u"1039"_s}));
    EXPECT_EQ(amounts(990, 0, 0, 5, 1, 3), (QStringList{u"990"_s, u"50"_s, u"1040"_s}));
    // In mode 2 the amount already includes the tax: 1050 − 50 = 1000.
    EXPECT_EQ(amounts(1050, 50, 0, 5, 2, 1), (QStringList{u"1000"_s, u"50"_s, u"1050"_s}));
    // 5 % of −990.5 is −49.525, which gives −50 and a total of −1040.5.
    EXPECT_EQ(amounts(-990.5, 0, 0, 5, 1, 1), (QStringList{u"-990.5"_s, u"-50"_s, u"-1040.5"_s}));
    // Tax mode 3 takes the tax-included total fSouKin, as the window and the print do.
    EXPECT_EQ(
        amounts(875050, 0, 962555, 10, 3, 1), (QStringList{u"875050"_s, u"87505"_s, u"962555"_s}));
    // The total stays at fSouKin, 1099, rather than fKin: 999 + 100 = 1099.
    EXPECT_EQ(amounts(1000, 0, 1099, 10, 3, 2), (QStringList{u"999"_s, u"100"_s, u"1099"_s}));
    // An unknown mode as the tax lines give the tax.
    EXPECT_EQ(amounts(1050, 50, 0, 5, 0, 1), (QStringList{u"1000"_s, u"50"_s, u"1050"_s}));
}

TEST(EstimateTextWriter, TabTextIsByteExact)
{
    const QByteArray expected = cp932(u"A-01\r\n本社<改修>&工事\r\n990\r\n50\r\n1040\r\n"
                                      "1\t配管\t2.5\t0.25\t東京資材\r\n"
                                      "2\t電気設備\t1\t0\t\r\n"
                                      "4\t支払\t\t\t\r\n"
                                      "5\ta b,c\"d  e\t\t\t\r\n"
                                      "1\t照明\t1234.5\t\t\r\n"_s);
    const QByteArray written
        = estimateText(estimate(), choices(EstimateExportKind::Tab), noCoverTexts(), u'\t');
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(written.contains("\x96\x7B\x8E\xD0")) << "本社 in CP932";
}

TEST(EstimateTextWriter, CsvQuotesOnlyValuesThatNeedIt)
{
    // With the cover off, only the detail lines are written.
    EstimateExportChoices c = choices(EstimateExportKind::Csv);
    c.cover = false;
    const QByteArray expected = cp932(u"1,配管,2.5,0.25,東京資材\r\n"
                                      "2,電気設備,1,0,\r\n"
                                      "4,支払,,,\r\n"
                                      "5,\"a\tb,c\"\"d\r\ne\",,,\r\n"
                                      "1,照明,1234.5,,\r\n"_s);
    EXPECT_EQ(estimateText(estimate(), c, noCoverTexts(), u','), expected);
}

TEST(EstimateTextWriter, CoverTextsEmptyListsAndTheSeparatorOfEachKind)
{
    EstimateExportChoices c = choices(EstimateExportKind::Tab);
    c.headerItems = {item("提出日付", fld::fNengo2), item("自社名", fld::fSyaCD), {}};
    c.detailItems = {{}};
    CoverTexts cover;
    cover.set(QString::fromLatin1(fld::fNengo2), u"令和7年4月1日"_s);
    cover.set(QString::fromLatin1(fld::fSyaCD), u"ﾛｳﾞｧ建設"_s);
    // The empty header item adds no line. So the output is the two cover texts plus one empty line
    // for each of the 5 exported lines: the 4 top lines without the note and 1 line of work item
    // 2.
    EXPECT_EQ(estimateText(estimate(), c, cover, u'\t'),
        cp932(u"令和7年4月1日\r\nﾛｳﾞｧ建設\r\n\r\n\r\n\r\n\r\n\r\n"_s))
        << "an empty detail list writes an empty line per exported line";
    c.headerItems = {{}};
    EXPECT_EQ(estimateText(estimate(), c, cover, u'\t'), QByteArray("\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(separatorOf(EstimateExportKind::Tab), u'\t');
    for (auto kind : {EstimateExportKind::Csv, EstimateExportKind::Html, EstimateExportKind::Fields})
        EXPECT_EQ(separatorOf(kind), u',');
}

TEST(EstimateHtmlWriter, PageIsByteExactWithWidthsAlignmentsAndEscapes)
{
    const QString titles = u"<tr><th width=30>行</th><th width=300>名称</th><th width=60>見積数</th>"
                           "<th width=50>歩掛</th><th width=200>発注先名</th></tr>\r\n"_s;
    const auto row = [](const QString& no, const QString& name, const QString& qty,
                         const QString& factor, const QString& supplier) {
        return u"<tr><td ALIGN=right width=30>%1</td><td ALIGN=left width=300>%2</td>"
               "<td ALIGN=right width=60>%3</td><td ALIGN=right width=50>%4</td>"
               "<td ALIGN=left width=200>%5</td></tr>\r\n"_s.arg(no, name, qty, factor, supplier);
    };
    const QString table = u"<table border=\"1\" width=\"100%\">\r\n"_s;
    // The title and cells are HTML-escaped. Quantities are rounded with thousands separators (2.5
    // becomes 3, 1234.5 becomes 1,235), and so is the total 1,040. The note line is kept in the
    // page. Work item 2 gets a heading of its number and heading text.
    const QString expected = u"<html><title>本社&lt;改修&gt;&amp;工事</title><body>\r\n"_s + table
        + u"<tr><th>見積No.</th><td>A-01</td></tr>\r\n"
          "<tr><th>工事名</th><td>本社&lt;改修&gt;&amp;工事</td></tr>\r\n"
          "<tr><th>税抜金額</th><td>990</td></tr>\r\n"
          "<tr><th>消費税</th><td>50</td></tr>\r\n"
          "<tr><th>税込金額</th><td>1,040</td></tr>\r\n"
          "</table><br>\r\n"_s
        + table + titles + row(u"1"_s, u"配管"_s, u"3"_s, u"0.25"_s, u"東京資材"_s)
        + row(u"2"_s, u"電気設備"_s, u"1"_s, u"0"_s, {}) + row(u"3"_s, u"注記"_s, {}, {}, {})
        + row(u"4"_s, u"支払"_s, {}, {}, {})
        + row(u"5"_s, u"a\tb,c&quot;d\r\ne"_s, {}, {}, {}) + u"</table><br>\r\n"_s
        + u"2 電気設備<br>\r\n"_s + table + titles
        + row(u"1"_s, u"照明"_s, u"1,235"_s, {}, {}) + u"</table><br>\r\n</body></html>\r\n"_s;
    EXPECT_EQ(estimateHtml(estimate(), choices(EstimateExportKind::Html), noCoverTexts()),
        cp932(expected));
}

TEST(EstimateHtmlWriter, CoverOffLeavesAnEmptyHeaderTableAndEmptyListsEmptyRows)
{
    EstimateExportChoices c = choices(EstimateExportKind::Html);
    c.cover = false;
    c.detailItems = {{}};
    EstimateExportData data = estimate();
    data.workItems.removeLast();
    // The header table is empty. The details get an empty title row and 5 empty rows, one for each
    // line of the top level, the note included.
    const QString expected = u"<html><title>本社&lt;改修&gt;&amp;工事</title><body>\r\n"
                             "<table border=\"1\" width=\"100%\">\r\n</table><br>\r\n"
                             "<table border=\"1\" width=\"100%\">\r\n<tr></tr>\r\n"_s
        + u"<tr></tr>\r\n"_s.repeated(5) + u"</table><br>\r\n</body></html>\r\n"_s;
    EXPECT_EQ(estimateHtml(data, c, noCoverTexts()), cp932(expected));
}

TEST(EstimateHtmlWriter, ColumnWidthsAndAlignments)
{
    const std::tuple<const char*, int, bool> cases[] = {{fld::fGyoNo, 30, true},
        {fld::fHinsyu, 30, true}, {fld::fHatCD, 30, true}, {fld::fTani, 30, false},
        {fld::fGyoKu, 10, false}, {fld::fHinCD, 50, false}, {fld::fMKake2, 50, true},
        {fld::fGSu, 60, true}, {fld::fEGen2, 80, true}, {fld::fMasTan, 80, true},
        {fld::fHinban, 120, false}, {fld::fMei, 300, false}, {fld::fBikou, 200, false},
        {fld::fHatMei, 200, false}};
    for (const auto& [field, width, right] : cases) {
        const HtmlColumn column = htmlColumnOf(QString::fromLatin1(field));
        EXPECT_EQ(column.width, width) << field;
        EXPECT_EQ(column.right, right) << field;
    }
}

namespace {

/// A number cell as value and format.
std::pair<std::optional<double>, QString> typed(double value, const char* format)
{
    return {value, QString::fromLatin1(format)};
}
std::pair<std::optional<double>, QString> typed(const sheet::Worksheet& sheet, const char* cell)
{
    const sheet::Cell c = sheet.cell(QString::fromLatin1(cell));
    return {c.number(), c.style.numberFormat};
}

} // namespace

TEST(EstimateFieldsWorkbook, CoverSheetAndOneSheetPerWorkItem)
{
    EstimateExportChoices c = choices(EstimateExportKind::Fields);
    c.headerItems.append(item("労務単価", fld::fRoumu1));
    c.detailItems = {item("名称", fld::fMei), {}, item("見積数", fld::fMSu),
        item("金額", fld::fKin), item("備考", fld::fBikou), item("URL", fld::fURL),
        item("歩掛", fld::fKake)};
    // There are three sheets: the cover and one sheet for each work item.
    const sheet::Workbook book = estimateFieldsWorkbook(estimate(), c, noCoverTexts());
    ASSERT_EQ(book.sheetCount(), 3);
    const sheet::Worksheet& cover = book.sheet(0);
    EXPECT_EQ(cover.name(), u"件名"_s);
    EXPECT_EQ(cover.columnWidth(1), 15);
    EXPECT_EQ(cover.columnWidth(2), 30);
    EXPECT_EQ(cover.cell(u"A2"_s).text(), u"工事名"_s);
    EXPECT_EQ(typed(cover, "B5"), typed(1040, "#,##0")) << "typed as shown: 1,040";
    // The fixture's fRoumu1 is "0", which leaves the cell empty.
    EXPECT_FALSE(cover.cell(u"B6"_s).hasValue()) << "労務単価 0 under \",#\" is empty";
    const sheet::Worksheet& top = book.sheet(1);
    EXPECT_EQ(top.name(), u"明細1"_s);
    EXPECT_EQ(top.cell(u"A1"_s).text(), u"名称"_s);
    EXPECT_TRUE(top.cell(u"B1"_s).text().isEmpty()) << "a row without field leaves its column empty";
    EXPECT_EQ(top.columnWidth(1), 40);
    // Columns 5 to 7 take their widths from the fixture's `lineFieldWidths`: 30, 128 and 10.
    EXPECT_EQ(top.columnWidth(5), 30);
    EXPECT_EQ(top.columnWidth(6), 128);
    EXPECT_EQ(top.columnWidth(7), 10);
    EXPECT_EQ(typed(top, "C2"), typed(2.5, "0.0"));
    EXPECT_EQ(typed(top, "D2"), typed(1234567, "#,##0"));
    EXPECT_FALSE(top.cell(u"D3"_s).hasValue()) << "an amount of 0 under \",#\" is empty";
    EXPECT_EQ(typed(top, "G3"), typed(0, "0")) << "a reference line's 歩掛 is 0";
    // The note line is left out, so row 4 holds the payment line and not the note.
    EXPECT_EQ(top.cell(u"A4"_s).text(), u"支払"_s) << "the note line is left out";
    EXPECT_EQ(book.sheet(2).name(), u"明細2"_s);
    EXPECT_EQ(typed(book.sheet(2), "C2"), typed(1234.5, "#,##0.0"));
}

TEST(EstimateFieldsWorkbook, WithoutCoverTheFirstWorkItemTakesTheFirstSheet)
{
    EstimateExportChoices c = choices(EstimateExportKind::Fields);
    c.cover = false;
    const sheet::Workbook book = estimateFieldsWorkbook(estimate(), c, noCoverTexts());
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheet(0).name(), u"明細1"_s);
    // The first detail item is 行, so B2 holds the first line's 名称.
    EXPECT_EQ(book.sheet(0).cell(u"B2"_s).text(), u"配管"_s);
    c.cover = true;
    c.headerItems = {{}};
    // A header list holding only an empty item still writes the cover sheet, but with no cells.
    const sheet::Workbook withEmptyCover = estimateFieldsWorkbook(estimate(), c, noCoverTexts());
    EXPECT_EQ(withEmptyCover.sheet(0).name(), u"件名"_s);
    EXPECT_TRUE(withEmptyCover.sheet(0).cells().empty());
}
