// Item numbers: the whole value, its split decimals and the price suppression of a line.
#include "features/reports/estimate/itemnumbers.h"
#include "features/reports/layout/reportcontrols.h"

#include <gtest/gtest.h>

using namespace rova::reports;
using rova::model::Currency;
using namespace Qt::StringLiterals;

namespace {

// Drives SetItemNumber, SetPriceItem and SetQuantityItem on a ReportControls form and checks the
// captions they leave. A label KPr plus band, pattern and item code, with its B and C companions,
// receives the whole part, the decimals, or the whole value when the value has more decimals than
// allowed. Every caption starts as a blank, so a label the call leaves alone reads " ". value()
// dereferences the parse result without a check, so every text passed to it must parse.
Currency value(const char* text)
{
    return *Currency::fromText(QString::fromLatin1(text));
}

/// A form holding the item label 027 of band 2, pattern 1 and its "B" and "C" companions.
class ItemNumberTest : public ::testing::Test {
protected:
    // Right alignment is what allows a split; ALeftAlignedLabelIsNeverSplit switches it to left.
    ItemNumberTest()
    {
        for (const char* suffix : {"", "B", "C"}) {
            LayoutLabel label;
            label.name = u"KPr21027"_s + QLatin1String(suffix);
            label.caption = u" "_s;
            label.alignment = rova::print::TextAlignment::Right;
            form.add(label);
        }
    }
    QString caption(const char* suffix = "") const
    {
        return form.label(u"KPr21027"_s + QLatin1String(suffix))->caption;
    }
    void set(const char* number, int decimals, ItemNumberOptions options)
    {
        // Always writes item 027 of band 2, pattern 1, which are the labels the constructor made.
        SetItemNumber(form, 21, 27, value(number), decimals, options);
    }

    ReportControls form;
    // As the tests use them, the flags are split, trim trailing zeros, and skip zeros; `split`
    // sets only the first, and `splitTrim` the first two.
    const ItemNumberOptions split{true, false, false};
    const ItemNumberOptions splitTrim{true, true, false};
};

} // namespace

TEST_F(ItemNumberTest, SplitDecimalsGoToTheCompanionLabel)
{
    set("12.5", 2, split);
    EXPECT_EQ(caption(), u"12"_s);
    EXPECT_EQ(caption("B"), u".50"_s);
    EXPECT_EQ(caption("C"), u" "_s);
}

TEST_F(ItemNumberTest, AValueWithMoreDecimalsThanAllowedGoesWholeToTheCCompanion)
{
    set("12.345", 2, split);
    EXPECT_EQ(caption("C"), u"12.345"_s);
    EXPECT_EQ(caption(), u" "_s);
    EXPECT_EQ(caption("B"), u" "_s);
}

TEST_F(ItemNumberTest, TrimmingAWholeNumberLeavesTheDecimalsAlone)
{
    set("12", 2, splitTrim);
    EXPECT_EQ(caption(), u"12"_s);
    EXPECT_EQ(caption("B"), u" "_s);
    set("3.5", 2, splitTrim);
    EXPECT_EQ(caption("B"), u".5"_s);
}

TEST_F(ItemNumberTest, ValuesBetweenMinusOneAndZeroKeepTheirSign)
{
    set("-0.5", 2, split);
    EXPECT_EQ(caption(), u"-0"_s);
    EXPECT_EQ(caption("B"), u".50"_s);
    set("-12.25", 2, split);
    EXPECT_EQ(caption(), u"-12"_s);
    EXPECT_EQ(caption("B"), u".25"_s);
}

TEST_F(ItemNumberTest, WithoutSplitTheLabelTakesTheWholeNumber)
{
    struct Case {
        const char* number;
        int decimals;
        bool trim;
        const char* shown;
    };
    // For example, 3.25 with one decimal allowed has too many decimals and prints 3.25. Likewise
    // -0.0004 with three decimals comes out as a plain 0.
    const Case cases[] = {
        {"3", 1, false, "3.0"},
        {"3.25", 1, false, "3.25"}, // more decimals than allowed switch to at most three
        {"3.25", 3, false, "3.250"},
        {"3", 0, false, "3"},
        {"3.25", 3, true, "3.25"},
        {"-0.0001", 0, false, "0"}, // never a negative zero
        {"-0.0004", 3, false, "0"},
        {"-0.5", 1, false, "-0.5"},
    };
    for (const Case& c : cases) {
        set(c.number, c.decimals, ItemNumberOptions{false, c.trim, false});
        EXPECT_EQ(caption(), QLatin1String(c.shown)) << c.number << " with " << c.decimals;
    }
}

TEST_F(ItemNumberTest, ALeftAlignedLabelIsNeverSplit)
{
    form.label(u"KPr21027"_s)->alignment = rova::print::TextAlignment::Left;
    set("12.5", 2, split);
    EXPECT_EQ(caption(), u"12.50"_s);
    EXPECT_EQ(caption("B"), u" "_s);
}

TEST_F(ItemNumberTest, ZerosAreSkippedWhenAsked)
{
    set("0", 2, ItemNumberOptions{false, false, true});
    EXPECT_EQ(caption(), u" "_s);
    set("0", 2, ItemNumberOptions{});
    EXPECT_EQ(caption(), u"0.00"_s);
}

TEST(PriceItems, SuppressionLeavesOneAndOneLinesWithoutAUnitPrice)
{
    ReportControls form;
    LayoutLabel price;
    price.name = u"KPr21029"_s;
    form.add(price);
    // Quantity and cost quantity are both 1, which is the one-and-one case the suppression modes
    // test.
    DetailLineFigures line;
    line.quantity = line.costQuantity = value("1");
    line.unitPrice = value("5000");
    line.taxIncludedPrice = value("5500");
    struct Case {
        QString unit;
        UnitPriceSuppression mode;
        int taxMode;
        QString shown;
    };
    // An ASCII blank before 式 still suppresses, but a full-width blank does not. NotForOneAndOne
    // suppresses even ｍ, and Always with tax mode 3 shows the tax-included 5500.0.
    const Case cases[] = {
        {u"式"_s, UnitPriceSuppression::NotForOneAndOneSet, 1, u"-"_s},
        {u"　式"_s, UnitPriceSuppression::NotForOneAndOneSet, 1,
            u"5000.0"_s}, // full-width blank stays
        {u" 式"_s, UnitPriceSuppression::NotForOneAndOneSet, 1, u"-"_s},
        {u"ｍ"_s, UnitPriceSuppression::NotForOneAndOneSet, 1, u"5000.0"_s},
        {u"ｍ"_s, UnitPriceSuppression::NotForOneAndOne, 1, u"-"_s},
        {u"式"_s, UnitPriceSuppression::Always, 3, u"5500.0"_s},
    };
    for (const Case& c : cases) {
        // The caption is reset to "-" before each case, so every case starts from the same
        // caption.
        form.setCaption(u"KPr21029"_s, u"-"_s);
        line.unit = c.unit;
        SetPriceItem(form, 21, 29, line, rova::model::TaxMode(c.taxMode), 1, c.mode, {});
        EXPECT_EQ(form.label(u"KPr21029"_s)->caption, c.shown) << qPrintable(c.unit);
    }
}

TEST(QuantityItems, CodesChooseTheQuantity)
{
    ReportControls form;
    for (int code : {27, 45, 69}) {
        LayoutLabel label;
        label.name = itemLabelName(22, code);
        form.add(label);
    }
    DetailLineFigures line;
    line.quantity = value("10.5");
    line.costQuantity = value("8");
    // Codes 27, 45 and 69 take the quantity, the cost quantity and their difference: 10.5, 8 and
    // 10.5 − 8 = 2.5, with trailing zeros trimmed.
    for (int code : {27, 45, 69})
        SetQuantityItem(form, 22, code, line, 3, ItemNumberOptions{false, true, false});
    EXPECT_EQ(form.label(u"KPr22027"_s)->caption, u"10.5"_s);
    EXPECT_EQ(form.label(u"KPr22045"_s)->caption, u"8"_s);
    EXPECT_EQ(form.label(u"KPr22069"_s)->caption, u"2.5"_s);
}
