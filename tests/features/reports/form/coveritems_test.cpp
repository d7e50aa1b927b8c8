// The header print items filled from plain header, settings, company and memo values.
#include "features/reports/form/coveritems.h"
#include "features/reports/layout/reportcontrols.h"
#include "model/schema/fieldnames.h"
#include "platform/text/converterror.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::reports;
using namespace Qt::StringLiterals;

namespace {

/// A form holding, in band 1, pattern 1 (and 2 where asked), the labels of the given codes.
class CoverItemsTest : public ::testing::Test {
protected:
    // Every label is first added under band-pattern 11. Then 12, 17 and 31 add code 0 for pattern
    // 2, code 4 for pattern 7 and code 13 for band 3, as the tests' messages read them.
    CoverItemsTest()
    {
        const int codes[] = {0, 1, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 19, 23, 36, 37, 38, 39, 40,
            41, 42, 43, 44, 53, 54, 60, 63, 64, 100, 101, 144, 145, 151, 169, 182, 184, 296, 297,
            298, 307, 321, 327};
        for (int code : codes)
            addLabel(11, code);
        addLabel(12, 0);
        addLabel(17, 4);
        addLabel(31, 13);
        // Figures the tests trace: submission year 2024 less the offset 2018 prints as 6; amount
        // 10000 at rate 5 gives tax 500 and total 10500; 2000.5 and 500 give a balance of 1500.5.
        sources.header = {
            {fld::fHyodai, u"御見積書"_s},
            {fld::fMisNo2, u"A-123"_s},
            {fld::fNengo2, u"令和"_s},
            {fld::fYY2, 2024},
            {fld::fWa2, 2018},
            {fld::fMM2, 5},
            {fld::fDD2, 9},
            {fld::fTeiCD, u"12"_s},
            {fld::fTei1, u"株式会社　見本"_s},
            {fld::fKeisyo, u"御中"_s},
            {fld::fTMei, u"担当太郎"_s},
            {fld::fZSyori, u"1"_s},
            {fld::fZRitsu, 5},
            {fld::fZHasu, u"1"_s},
            {fld::fKin, 10000.0},
            {fld::fZenSei, 2000.5},
            {fld::fNyukin, 500.0},
            {fld::fKMei, u"見本工事"_s},
            {fld::fGaiyo, u"概要"_s},
            {fld::fJyo1, u"工事名"_s},
            {fld::fJyo5, u"概　要"_s},
            {fld::fMemo, u"メモ"_s},
            {fld::fTRitsu, 95},
            {fld::fSyaCD, 1},
        };
        sources.settings = {{fld::fBunMei1, u"その他１"_s}};
        // A fixed today makes the print date 令和 6, 5, 1.
        sources.today = QDate(2024, 5, 1);
    }

    void addLabel(int bandPattern, int code)
    {
        LayoutLabel label;
        label.name = itemLabelName(bandPattern, code);
        // An unfilled label keeps " ", while a label filled with a blank reads "", so the tests
        // can tell a label left as laid out from one that was emptied.
        label.caption = u" "_s;
        form.add(label);
    }
    QString caption(int code, int bandPattern = 11) const
    {
        return form.label(itemLabelName(bandPattern, code))->caption;
    }
    void fill(int kind = 1, bool zeroSuppression = false, bool submissionDate = true, int band = 1)
    {
        // kind picks which figures fill: in the tests, 2 and 5 fill the material totals' items, 3
        // the cost classes, and 4 skips tax and company.
        FillCoverItems(
            form, sources, CoverItemOptions{kind, zeroSuppression, submissionDate, band});
    }

    ReportControls form;
    model::CoverItemSources sources;
};

} // namespace

TEST_F(CoverItemsTest, HeaderFieldsFillTheirCodesInEveryPattern)
{
    fill();
    EXPECT_EQ(caption(0), u"御見積書"_s);
    // Pattern 2's title is fixed and ignores the header's title.
    EXPECT_EQ(caption(0, 12), u"内 訳 明 細 書"_s);
    EXPECT_EQ(caption(1), u"A-123"_s);
    EXPECT_EQ(caption(4), u"株式会社　見本"_s);
    EXPECT_EQ(caption(4, 17), u"株式会社　見本"_s) << "pattern 7 too";
    // Code 5 has no source value here, so it is filled with "" rather than left as " ".
    EXPECT_EQ(caption(5), u""_s);
    EXPECT_EQ(caption(6), u"御中"_s);
    EXPECT_EQ(caption(10), u"担当太郎"_s);
    EXPECT_EQ(caption(100), u"12"_s);
    EXPECT_EQ(caption(15), u"見本工事"_s);
    EXPECT_EQ(caption(184), u"概要"_s);
    EXPECT_EQ(caption(19), u"工事名"_s);
    EXPECT_EQ(caption(182), u"概　要"_s);
    EXPECT_EQ(caption(23), u"メモ"_s);
    EXPECT_EQ(caption(43), u"95"_s);
    EXPECT_EQ(caption(101), u"その他１"_s);
    EXPECT_EQ(caption(13, 31), u" "_s) << "band 3 is not filled when band 1 is";
}

TEST_F(CoverItemsTest, DatesShowTheSubmissionDateInItsEraAndTodayAsThePrintDate)
{
    fill();
    EXPECT_EQ(caption(3), u"令和"_s);
    // Year 2024 less the era offset 2018 gives 6.
    EXPECT_EQ(caption(36), u"6"_s);
    EXPECT_EQ(caption(37), u"5"_s);
    EXPECT_EQ(caption(38), u"9"_s);
    EXPECT_EQ(caption(39), u"令和"_s);
    EXPECT_EQ(caption(40), u"6"_s);
    EXPECT_EQ(caption(41), u"5"_s);
    EXPECT_EQ(caption(42), u"1"_s);
}

TEST_F(CoverItemsTest, WithoutTheSubmissionDateOnlyItsEraNamePrints)
{
    fill(1, false, false);
    EXPECT_EQ(caption(3), u"令和"_s);
    for (int code : {36, 37, 38})
        EXPECT_EQ(caption(code), u" "_s) << code;
}

TEST_F(CoverItemsTest, AYearOfZeroLeavesTheYearBlank)
{
    sources.header[fld::fYY2] = 0;
    sources.header[fld::fMM2] = 0;
    fill();
    // Zeros are filled as "" rather than left as " "; with no offset at all, the year prints as
    // given, 2024.
    EXPECT_EQ(caption(36), u""_s);
    EXPECT_EQ(caption(37), u""_s) << "month 0 prints empty";
    sources.header[fld::fYY2] = 2024;
    sources.header[fld::fWa2] = QVariant();
    fill();
    EXPECT_EQ(caption(36), u"2024"_s) << "no era offset: the western year";
}

TEST_F(CoverItemsTest, ComputedTaxRoundsByTheEstimatesRounding)
{
    struct Case {
        double amount;
        const char* rounding;
        const char* tax;
        const char* total;
    };
    // Tax is 5 % of the amount. 10010 gives 500.5, which rounding "1" and "3" make 501 and
    // rounding "2" makes 500. −10010 under "1" gives −501. The total is the amount plus the tax.
    const Case cases[] = {
        {10000, "1", "500", "10500"},
        {10010, "1", "501", "10511"},
        {10010, "2", "500", "10510"},
        {10010, "3", "501", "10511"},
        {-10010, "1", "-501", "-10511"},
    };
    for (const Case& c : cases) {
        sources.header[fld::fKin] = c.amount;
        sources.header[fld::fZHasu] = QString::fromLatin1(c.rounding);
        fill();
        EXPECT_EQ(caption(11), QString::number(c.amount)) << c.amount;
        EXPECT_EQ(caption(12), QLatin1String(c.tax)) << c.amount << " rounding " << c.rounding;
        EXPECT_EQ(caption(13), QLatin1String(c.total)) << c.amount << " rounding " << c.rounding;
    }
}

TEST_F(CoverItemsTest, PricesIncludingTaxAreSplitBackIntoAmountAndTax)
{
    // Method "3" reads the tax-included 10500 and splits it back into 10500 / 1.05 = 10000 and tax
    // 500.
    sources.header[fld::fZSyori] = u"3"_s;
    sources.header[fld::fSouKin] = 10500.0;
    fill();
    EXPECT_EQ(caption(11), u"10000"_s);
    EXPECT_EQ(caption(12), u"500"_s);
    EXPECT_EQ(caption(13), u"10500"_s);
    EXPECT_EQ(caption(14), u"10500"_s) << "the estimate amount is the tax-included one";
}

TEST_F(CoverItemsTest, TaxEnteredAsLinesIsTakenFromTheHeader)
{
    // Method "2" takes the tax of 1000 from the header and the amount as 11000 − 1000.
    sources.header[fld::fZSyori] = u"2"_s;
    sources.header[fld::fKin] = 11000.0;
    sources.header[fld::fZei] = 1000.0;
    fill();
    EXPECT_EQ(caption(11), u"10000"_s);
    EXPECT_EQ(caption(12), u"1000"_s);
    EXPECT_EQ(caption(13), u"11000"_s);
}

TEST_F(CoverItemsTest, ZeroSuppressionBlanksAmountsButNotTheInvoiceFigures)
{
    sources.header[fld::fKin] = 0.0;
    sources.header[fld::fZenSei] = 0.0;
    sources.header[fld::fNyukin] = 0.0;
    // Suppression empties the amount, tax and total codes and 327, yet the invoice codes still
    // print 0.
    fill(1, true);
    for (int code : {11, 12, 13, 14, 327})
        EXPECT_EQ(caption(code), u""_s) << code;
    for (int code : {296, 297, 298, 307})
        EXPECT_EQ(caption(code), u"0"_s) << code;
    fill(1, false);
    EXPECT_EQ(caption(11), u"0"_s);
}

TEST_F(CoverItemsTest, InvoiceFiguresCarryTheBalance)
{
    fill();
    // 296 and 297 echo the header; 307 is 2000.5 − 500 = 1500.5, and 298 is the total 10500 plus
    // that balance.
    EXPECT_EQ(caption(296), u"2000.5"_s);
    EXPECT_EQ(caption(297), u"500"_s);
    EXPECT_EQ(caption(307), u"1500.5"_s);
    EXPECT_EQ(caption(298), u"12000.5"_s);
}

// Each figure at the edge of the money range, what is carried and what is due beyond it: they
// print whole, never wrapped into another number.
TEST_F(CoverItemsTest, InvoiceAndProfitFiguresBeyondTheMoneyRangePrintWhole)
{
    sources.header[fld::fZenSei] = 922337203685477.5;
    sources.header[fld::fNyukin] = -922337203685477.5;
    sources.header[fld::fKin] = 800000000000000.0; // 840,000,000,000,000 with 5 % tax
    fill();
    // 307 is 922337203685477.5 − (−922337203685477.5) = 1844674407370955, and 298 adds the
    // tax-included 840000000000000 to give 2684674407370955.
    EXPECT_EQ(caption(307), u"1844674407370955"_s);
    EXPECT_EQ(caption(298), u"2684674407370955"_s);

    // For cost details, 53 is the amount less costs: 800000000000000 − (−900000000000000) =
    // 1700000000000000.
    sources.header[fld::fGenka] = -900000000000000.0; // costs typed below zero
    fill(3);
    EXPECT_EQ(caption(53), u"1700000000000000"_s);
}

TEST_F(CoverItemsTest, ARoundingThatIsNoNumberStopsTheFill)
{
    sources.header[fld::fZHasu] = u"x"_s;
    // A rounding that is not a number throws ConvertError out of FillCoverItems instead of falling
    // back to a default.
    EXPECT_THROW(fill(), text::ConvertError);
}

TEST_F(CoverItemsTest, MaterialTotalsPrintTheirTotalsAndTheWorkItemsTheyCover)
{
    // Totals strings drop their commas. With no work item names, code 169 reads 全工事; with names,
    // they are joined with " , ".
    sources.materialTotals = {u"1,234,567"_s, u"1,000"_s, {}};
    fill(2);
    EXPECT_EQ(caption(14), u"1234567"_s);
    EXPECT_EQ(caption(44), u"1000"_s);
    EXPECT_EQ(caption(169), u"全工事"_s);
    sources.materialTotals.workItemNames = {u"基礎工事"_s, u"電気工事"_s};
    fill(5);
    EXPECT_EQ(caption(169), u"基礎工事 , 電気工事"_s);
}

TEST_F(CoverItemsTest, CostDetailsPrintTheCostClasses)
{
    sources.header[fld::fKin] = 11000.0;
    sources.header[fld::fZei] = 1000.0;
    sources.header[fld::fGenka] = 7000.0;
    sources.header[fld::fZai] = 4000.0;
    sources.header[fld::fTa0Kin] = 300.0;
    sources.header[fld::fTa2Gen] = 20.0;
    fill(3);
    // Amount 11000 less tax 1000 is 10000, and 53 is 10000 − costs 7000 = 3000. 54, 64 and 63 copy
    // their header fields, and 60, with no source set, prints 0.
    EXPECT_EQ(caption(14), u"10000"_s);
    EXPECT_EQ(caption(44), u"7000"_s);
    EXPECT_EQ(caption(53), u"3000"_s);
    EXPECT_EQ(caption(54), u"4000"_s);
    EXPECT_EQ(caption(64), u"300"_s);
    EXPECT_EQ(caption(63), u"20"_s);
    EXPECT_EQ(caption(60), u"0"_s);
}

TEST_F(CoverItemsTest, TheOwnCompanyAndTheMemoFillWhenFound)
{
    fill();
    // Without a company row, 145 keeps " ". The memo later fills 144 with its line breaks kept.
    EXPECT_EQ(caption(145), u" "_s) << "no company row: left as laid out";
    EXPECT_EQ(caption(144), u" "_s);
    sources.ownCompany = QVariantMap{{fld::fMei1, u"見本建設"_s}, {fld::fYubin, u"100-0001"_s},
        {fld::fURL, u"https://example.jp"_s}};
    sources.memo = u"一行目\r\n二行目"_s;
    fill();
    EXPECT_EQ(caption(145), u"見本建設"_s);
    EXPECT_EQ(caption(151), u"100-0001"_s);
    EXPECT_EQ(caption(321), u"https://example.jp"_s);
    EXPECT_EQ(caption(144), u"一行目\r\n二行目"_s);
}

TEST_F(CoverItemsTest, TheItemsMasterListComputesNoTaxAndNoCompany)
{
    sources.ownCompany = QVariantMap{{fld::fMei1, u"見本建設"_s}};
    // Kind 4 never reads the rounding, so this value, which throws for other kinds, passes here.
    sources.header[fld::fZHasu] = u"x"_s; // never read
    fill(4);
    EXPECT_EQ(caption(12), u" "_s);
    EXPECT_EQ(caption(13), u" "_s);
    EXPECT_EQ(caption(145), u" "_s);
}

TEST_F(CoverItemsTest, BandThreeIsFilledWhenAsked)
{
    // Band 3 fills the pattern-31 label with the total 10500 and leaves band 1's label as laid
    // out.
    fill(1, false, true, 3);
    EXPECT_EQ(caption(13, 31), u"10500"_s);
    EXPECT_EQ(caption(13), u" "_s);
}
