// The money figures the program computes from other figures, at ten to fifteen digits and just
// beside a half, against exact rational arithmetic of their rule (support/rationalmoney.h): the
// exact product or sum of the operands, taken to four decimals, rounded by the mode at the
// kept decimals. A double would move each of them by one in the last kept digit.

#include "features/masters/edits/changedvalue.h"
#include "formats/pricebookline.h"
#include "model/engine/compoundprice.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/itempriceforline.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"
#include "support/rationalmoney.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace rova::test {
namespace {

using model::RoundingMode;
using R = RationalMoney;

/// A figure as the program keeps it in a double: its shortest text, every digit it stands for.
QString shortest(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

model::EstimateContext contextAt(int priceRate, int decimals, RoundingMode mode)
{
    model::EstimateContext context;
    context.priceRate = priceRate;
    context.unitPriceDecimals = decimals;
    context.unitPriceRounding = mode;
    return context;
}

/// The master price `price` of a line, at the price rate, through the compound letter A.
double compoundLetterA(double price, const model::EstimateContext& context)
{
    model::LineRow line;
    line.masTan = price;
    model::EngineServices services;
    int slot = 0;
    return model::EvaluateCompoundPrice(QStringLiteral("A"), std::nullopt, slot,
        model::CompoundValueSource::Master, line, context, services);
}

/// The price of the tax-included price `taxIncluded` of a normal line at `taxRate` per cent,
/// rounded as the tax is, to `decimals`.
double taxFree(double taxIncluded, int taxRate, int decimals, RoundingMode mode)
{
    return model::LinePricePair(mode, decimals, taxRate).priceOf(taxIncluded, model::LineNormal);
}

struct SiteCase {
    const char* site;
    std::function<double()> computed;
    QString exact;
};

TEST(ExactMoneySites, EverySiteGivesTheExactFigureOfItsRule)
{
    const RoundingMode half = RoundingMode::HalfAwayFromZero;
    const RoundingMode down = RoundingMode::TowardZero;
    const RoundingMode up = RoundingMode::AwayFromZero;
    const SiteCase cases[] = {
        // The price at 単価率 of code entry: …786.5 exactly.
        {"code entry, 78,457,084,476.4 at 375 %",
            [&] {
                return model::itemPriceForLine({78457084476.4, {}, {}}, 1, contextAt(375, 0, half));
            },
            (R::of("78457084476.4") * R::whole(375)).percent().ruled(1, 0)},
        {"code entry, 99,839,938,170 at 435 %, one decimal",
            [&] {
                return model::itemPriceForLine({99839938170, {}, {}}, 1, contextAt(435, 1, down));
            },
            (R::of("99839938170") * R::whole(435)).percent().ruled(2, 1)},
        // A master price from ¥550 billion whose double's nearest four decimals are not its own
        // (…118.1899): at 558 % …579.5002 exactly, which keeps …580.
        {"code entry, 714,882,674,118.19 at 558 %",
            [&] {
                return model::itemPriceForLine(
                    {714882674118.19, {}, {}}, 1, contextAt(558, 0, half));
            },
            (R::of("714882674118.19") * R::whole(558)).percent().ruled(1, 0)},
        {"compound letter A, 78,457,084,476.4 at 375 %",
            [&] { return compoundLetterA(78457084476.4, contextAt(375, 0, half)); },
            (R::of("78457084476.4") * R::whole(375)).percent().ruled(1, 0)},
        {"compound letter A, 99,839,938,170 at 435 %",
            [&] { return compoundLetterA(99839938170, contextAt(435, 0, half)); },
            (R::of("99839938170") * R::whole(435)).percent().ruled(1, 0)},
        // 単価変更 of the items manager: …157.75 exactly, 小数点第一位.
        {"単価変更, 36,707,355,887.7 × 750 %",
            [&] {
                return masters::RoundChangedPrice(masters::PercentOf(750, 36707355887.7),
                    masters::PriceDigits::OneDecimal, half);
            },
            (R::of("36707355887.7") * R::whole(750)).percent().ruled(1, 1)},
        {"単価変更, 99,999,999,999.9 × 333 % to hundreds, up",
            [&] {
                return masters::RoundChangedPrice(
                    masters::PercentOf(333, 99999999999.9), masters::PriceDigits(3), up);
            },
            (R::of("99999999999.9") * R::whole(333)).percent().ruled(3, -2)},
        // A master price of two decimals from ¥550 billion (a price book's, divided by 100) is
        // a double whose nearest four decimals are not its own (…944.1899); × 179 % is
        // …160.1001 exactly, which 切り捨て keeps at …160.1.
        {"単価変更, 1,071,081,893,944.19 × 179 %, down",
            [&] {
                return masters::RoundChangedPrice(masters::PercentOf(179, 1071081893944.19),
                    masters::PriceDigits::OneDecimal, down);
            },
            (R::of("1071081893944.19") * R::whole(179)).percent().ruled(2, 1)},
        // The price of a tax-included price (a detail-line import keeps its four decimals):
        // …872.30005 exactly, which four decimals keep as …872.3000, and …302.99994737….
        {"price of 31,696,333,744.6001 with 100 % tax, one decimal, up",
            [&] { return taxFree(31696333744.6001, 100, 1, up); },
            (R::of("31696333744.6001") * R::whole(100)).dividedBy(200).ruled(3, 1)},
        {"price of 44,934,584,475.6999 with 90 % tax, whole, down",
            [&] { return taxFree(44934584475.6999, 90, 0, down); },
            (R::of("44934584475.6999") * R::whole(100)).dividedBy(190).ruled(2, 0)},
        // A price-book price of two decimals, "as it stands", or of fifteen whole digits the
        // double nearest to it, as the field keeps it.
        {"price book, 649,776,391,548.82",
            [&] { return formats::PriceOf(QStringLiteral("64977639154882"), 100).value_or(0); },
            R::of("649776391548.82").ruled(0, 4)},
        {"price book, 229,729,506,852,488.49",
            [&] { return formats::PriceOf(QStringLiteral("22972950685248849"), 100).value_or(0); },
            shortest(R::of("229729506852488.49").ruled(0, 4).toDouble())},
    };
    for (const SiteCase& c : cases)
        EXPECT_EQ(shortest(c.computed()), c.exact) << c.site;
}

} // namespace
} // namespace rova::test
