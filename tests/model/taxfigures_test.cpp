// The sales, tax and total of an estimate by its tax mode, and the header fields they come
// from.

#include "model/schema/fieldnames.h"
#include "model/moneyoutofrange.h"
#include "model/taxfigures.h"
#include "platform/text/converterror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <vector>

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

/// The figures as exact rational arithmetic gives them, by the rule of each tax mode: a product
/// or quotient of an amount is taken to the four decimals of money (the nearest, a half to the
/// even neighbour) and then rounded to whole units by the tax rounding (0 acting as 1), a
/// negative amount by its magnitude. Amounts are counted in ten-thousandths.
class ExactTaxFigures {
public:
    using Wide = __int128;

    /// n / d (d > 0) to the nearest whole number, a half to the even one.
    static Wide nearestEven(Wide n, Wide d)
    {
        const Wide low = n >= 0 ? n / d : -((-n + d - 1) / d); // floor
        const Wide twiceRest = 2 * (n - low * d);
        return twiceRest > d || (twiceRest == d && low % 2 != 0) ? low + 1 : low;
    }

    /// `scaled` ten-thousandths to whole units by `rounding`, as ten-thousandths.
    static Wide whole(int rounding, Wide scaled)
    {
        const Wide magnitude = scaled < 0 ? -scaled : scaled;
        Wide units = magnitude / 10000;
        const Wide rest = magnitude % 10000;
        if ((rounding <= 1 && rest >= 5000) || (rounding == 3 && rest != 0))
            ++units;
        return (scaled < 0 ? -units : units) * 10000;
    }

    /// 税抜金額, 消費税 and 税込金額 in ten-thousandths.
    static std::array<Wide, 3> of(int mode, Wide amount, Wide tax, int rate, int rounding)
    {
        switch (mode) {
        case 1: {
            const Wide computed = whole(rounding, nearestEven(amount * rate, 100));
            return {amount, computed, amount + computed};
        }
        case 2:
            return {amount - tax, tax, amount};
        default: {
            const Wide net = whole(rounding, nearestEven(amount * 100, 100 + rate));
            return {net, amount - net, amount};
        }
        }
    }
};

// Totals over the top digits of the money range, whole and with decimals, in every tax mode and
// tax rounding, against exact rational arithmetic: the figures are exact to the ten-thousandth
// wherever they fit the range, so that the yen the outputs write are.
TEST(TaxFiguresTest, ExactOverTheTopDigitsOfTheRangeInEveryModeAndRounding)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::mt19937_64 random(20261217);
    std::vector<std::int64_t> totals;
    for (std::int64_t magnitude = 1'000'000; magnitude <= most / 9; magnitude *= 10) {
        for (int top = 1; top <= 9; ++top) { // each leading digit of each power of ten, ¥100 up
            auto low = std::uniform_int_distribution<std::int64_t>(
                0, std::min(magnitude - 1, most - top * magnitude));
            for (int n = 0; n < 4; ++n) {
                std::int64_t scaled = top * magnitude + low(random);
                if (n % 2 == 0)
                    scaled -= scaled % 10000; // whole yen, as rounded amounts are
                totals.push_back(n == 3 ? -scaled : scaled);
            }
        }
    }
    totals.insert(totals.end(), {most, most - most % 10000, -most});
    int compared = 0;
    for (const std::int64_t total : totals)
        for (const int mode : {1, 2, 3})
            for (const int rounding : {0, 1, 2, 3})
                for (const int rate : {1, 5, 8, 10, 100}) {
                    const std::int64_t taxLines = mode == 2 ? total / 11 : 0;
                    const HeaderTaxFields f{TaxMode(mode), Currency::fromScaled(total),
                        Currency::fromScaled(taxLines), Currency::fromScaled(total), rate,
                        RoundingMode(rounding)};
                    const auto exact = ExactTaxFigures::of(mode, total, taxLines, rate, rounding);
                    if (!std::all_of(exact.begin(), exact.end(), [](ExactTaxFigures::Wide v) {
                            return v >= std::numeric_limits<std::int64_t>::min() && v <= most;
                        }))
                        continue; // below: a figure past the range reads as 0
                    const TaxFigures figures = *taxFiguresOf(f);
                    const std::array<std::int64_t, 3> got{figures.withoutTax.scaled(),
                        figures.tax.scaled(), figures.withTax.scaled()};
                    for (int i = 0; i < 3; ++i)
                        ASSERT_EQ(got[std::size_t(i)], std::int64_t(exact[std::size_t(i)]))
                            << "figure " << i << " of "
                            << Currency::fromScaled(total).toText().toStdString() << ", tax mode "
                            << mode << ", rounding " << rounding << ", rate " << rate;
                    ++compared;
                }
    EXPECT_GT(compared, 10000);
}

TEST(TaxFiguresTest, TheIssuedFiguresOfATaxIncludedTotalAndThoseBeyondTheRange)
{
    // 80,000 × 9,876,543,202 with the tax included, at 10 %: 718,294,051,929,595.45… net.
    const TaxFigures included = *taxFiguresOf(fields(3, 0, 0, 790123457122555, 10, 1));
    EXPECT_EQ(included.withoutTax.toText(), u"718294051929595");
    EXPECT_EQ(included.tax.toText(), u"71829405192960");
    EXPECT_EQ(included.withTax.toText(), u"790123457122555");
    // A total with tax past the range shows 0, never a wrapped figure.
    const TaxFigures computed = *taxFiguresOf(fields(1, 900000000000000, 0, 0, 10, 1));
    EXPECT_EQ(computed.tax.toText(), u"90000000000000");
    EXPECT_EQ(computed.withTax, Currency());
    // 100 + rate 0: no net amount.
    EXPECT_EQ(taxFiguresOf(fields(3, 0, 0, 1000, -100, 1))->withoutTax, Currency());
}

// In tax mode 1 a total is refused once the tax computed on it takes it past the money range
// (922,337,203,685,477.5807), rounded as the header rounds it; the other modes sum their
// tax-included amount from the lines and refuse nothing here.
TEST(TaxFiguresTest, AComputedTaxTakingTheTotalPastTheRangeIsRefused)
{
    const struct {
        HeaderTaxFields fields;
        const char16_t* refused; // the figure named, or nothing
    } cases[] = {
        {fields(1, 838488366986798, 0, 0, 10, 2), nullptr}, // tax cut: …685,477
        {fields(1, 838488366986798, 0, 0, 10, 3), u"税込金額 922,337,203,685,478 は大きすぎます"},
        {fields(1, 838488366986799, 0, 0, 10, 2), u"税込金額 922,337,203,685,478 は大きすぎます"},
        {fields(1, 900000000000000, 0, 0, 150, 1),
            u"税込金額 2,250,000,000,000,000 は大きすぎます"}, // the tax itself past the range
        {fields(2, 900000000000000, 0, 0, 10, 1), nullptr},
        {fields(3, 0, 0, 900000000000000, 10, 1), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.amount.toText().toStdString() + " rounding "
            + std::to_string(int(c.fields.taxRounding)));
        if (!c.refused) {
            EXPECT_NO_THROW(checkComputedTaxFits(c.fields));
            continue;
        }
        try {
            checkComputedTaxFits(c.fields);
            ADD_FAILURE() << "taken";
        } catch (const MoneyOutOfRange& refusal) {
            EXPECT_EQ(QString::fromUtf8(refusal.what()), QString::fromUtf16(c.refused));
        }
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
