// The sales, tax and total of an estimate by its tax mode, and the header fields they come
// from.

#include "model/schema/fieldnames.h"
#include "model/taxfigures.h"
#include "platform/text/converterror.h"

#include <gtest/gtest.h>

namespace rova::model {
namespace {

Currency money(double value)
{
    return Currency::fromDouble(value).value();
}

HeaderTaxFields fields(
    int mode, double amount, double taxOfLines, double taxIncluded, int rate, int rounding)
{
    return {TaxMode(mode), money(amount), money(taxOfLines), money(taxIncluded), rate,
        RoundingMode(rounding)};
}

TEST(TaxFiguresTest, EachTaxModeGivesAmountTaxAndTotal)
{
    struct Case {
        HeaderTaxFields fields;
        std::optional<std::array<double, 3>> figures; // without tax, tax, with tax
    } const cases[] = {
        {fields(1, 10000, 0, 0, 10, 2), {{10000, 1000, 11000}}},
        {fields(1, 10005, 0, 0, 10, 2), {{10005, 1000, 11005}}}, // 1000.5 cut
        {fields(1, 10005, 0, 0, 10, 3), {{10005, 1001, 11006}}},
        {fields(1, 10005, 0, 0, 10, 0), {{10005, 1001, 11006}}}, // 0 rounds half up
        {fields(1, 1029, 0, 0, 5, 1), {{1029, 51, 1080}}}, // 51.45
        {fields(1, -990.5, 0, 0, 5, 1), {{-990.5, -50, -1040.5}}},
        {fields(2, 11000, 1000, 0, 10, 1), {{10000, 1000, 11000}}},
        {fields(3, 0, 0, 10500, 5, 1), {{10000, 500, 10500}}},
        {fields(3, 0, 0, 1000, 10, 2), {{909, 91, 1000}}}, // net 909.09 cut
        {fields(0, 10000, 0, 0, 10, 1), std::nullopt},
        {fields(4, 10000, 0, 0, 10, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TaxFigures> result = taxFiguresOf(c.fields);
        const int mode = int(c.fields.taxMode);
        ASSERT_EQ(result.has_value(), c.figures.has_value()) << mode;
        if (!result)
            continue;
        EXPECT_EQ(result->withoutTax, money((*c.figures)[0])) << mode;
        EXPECT_EQ(result->tax, money((*c.figures)[1])) << mode;
        EXPECT_EQ(result->withTax, money((*c.figures)[2])) << mode;
    }
}

TEST(TaxFiguresTest, HeaderRowFieldsReadAsTheReportSourcesHoldThem)
{
    QVariantMap header{{QString::fromLatin1(fld::fZSyori), QStringLiteral(" 3")},
        {QString::fromLatin1(fld::fKin), 1000.0}, {QString::fromLatin1(fld::fZei), 1e30},
        {QString::fromLatin1(fld::fSouKin), 1100.0}, {QString::fromLatin1(fld::fZRitsu), 10},
        {QString::fromLatin1(fld::fZHasu), QString()}};
    HeaderTaxFields f = headerTaxFieldsOf(header);
    EXPECT_EQ(f.taxMode, TaxMode::Included);
    EXPECT_EQ(f.amount, money(1000));
    EXPECT_EQ(f.taxOfLines, Currency()); // out of range reads as 0
    EXPECT_EQ(f.taxIncluded, money(1100));
    EXPECT_EQ(f.taxRate, 10);
    EXPECT_EQ(int(f.taxRounding), 0);

    header.insert(QString::fromLatin1(fld::fZSyori), QStringLiteral("x"));
    EXPECT_EQ(taxModeOf(header), TaxMode(0));
    header.insert(QString::fromLatin1(fld::fZHasu), QStringLiteral("x"));
    EXPECT_THROW(headerTaxFieldsOf(header), text::ConvertError);
}

} // namespace
} // namespace rova::model
