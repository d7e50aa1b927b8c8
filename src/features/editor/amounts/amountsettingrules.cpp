/*
 * Works out the ratio by which the amount setting rescales unit prices so that a total reaches its
 * target, and applies that ratio to one price with band-dependent rounding. computeAmountRatio
 * turns the four totals into an exact AmountFraction or a reason there is none, and
 * amountRatioMessage gives the text for that reason. rescaledPrice uses amountBandPosition to turn
 * the old price and the six band codes into a rounding position, then rounds either at that
 * position or to the unit-price decimals. The band-entry and exclusion helpers supply the dialog's
 * boxes and the per-line keep-price test.
 */
#include "features/editor/amounts/amountsettingrules.h"

#include "model/exactdecimal.h"
#include "model/moneyoutofrange.h"
#include "model/widerounding.h"
#include "model/unitpriceroundingentries.h"

namespace rova::editor {

namespace {

/// The whole-number bands of unit prices, inclusive.
constexpr double BandFirst[6] = {0, 100, 1000, 10000, 100000, 1000000};
// The bands leave gaps, so a price such as 99.5 or 999.3 lies in no band and falls back to
// standard rounding.
constexpr double BandLast[6] = {99, 999, 9999, 99999, 999999, 9999999};

/// The decimals every amount keeps.
constexpr int MoneyDecimals = 4;

/// The amount a double carrying one holds, exactly.
model::ExactDecimal exactAmount(double value)
{
    return model::checkedCurrency(value);
}

/// `value` as an amount; MoneyOutOfRange when it leaves the money range.
model::Currency checkedAmount(const model::ExactDecimal& value)
{
    // An empty result from money() means the exact value cannot be held as an amount.
    const std::optional<model::Currency> amount = value.money();
    if (!amount)
        throw model::MoneyOutOfRange(value.figure());
    return *amount;
}

/// 10^`position` × the whole of `price` ÷ 10^`position` × `ratio`, that product taken to the
/// four decimals of money first and rounded by `mode`; empty beyond the money range.
std::optional<model::Currency> roundedAtBand(
    model::RoundingMode mode, int position, model::Currency price, const AmountFraction& ratio)
{
    // With the price 1234 at position 2 and a ratio of 1.1, the product is 12.34 × 1.1 = 13.574.
    const std::optional<text::WideScaledMoney> product = model::scaledRatioAtTens(
        price, ratio.numerator.scaled(), ratio.denominator.scaled(), position);
    if (!product)
        return std::nullopt;
    // The product is rounded whole while still in the wide type, so 13.574 becomes 14 with
    // half-away rounding, and it is scaled back by tens there before the final range check.
    text::WideScaledMoney rescaled = model::roundedWideFigure(mode, 0, *product);
    for (int n = 0; n < position; ++n)
        rescaled *= 10;
    // 14 × 100 = 1400; the four-decimal rounding leaves a whole figure unchanged, and it yields
    // empty if 1400-sized results exceed the money range.
    return model::roundedScaledFigure(mode, MoneyDecimals, rescaled);
}

} // namespace

QStringList amountBandEntries(int band)
{
    QStringList entries = model::unitPriceRoundingEntries(band + 1);
    // Only the second band gets a fifth, blank entry, so that code 4 exists as an index there.
    if (band == 1)
        entries.append(QString());
    return entries;
}

int highestBandCode(int band)
{
    // Entry indexes are the codes, so the highest code is one less than the entry count.
    return int(amountBandEntries(band).size()) - 1;
}

bool AmountExclusions::excludes(int kind, int code) const
{
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        const int k = kinds[n];
        const int c = codes[n];
        // A pair with both members zero is an empty row and matches nothing; (3, 0) keeps every
        // line of kind 3, and (0, 7) keeps code 7 of any kind.
        if ((k != 0 || c != 0) && (k == 0 || k == kind) && (c == 0 || c == code))
            return true;
    }
    return false;
}

int amountBandPosition(double price, const AmountBandCodes& bands)
{
    for (std::size_t n = 0; n < bands.size(); ++n) {
        // The first matching band decides, and the bands never overlap; code 0 gives -1 (standard
        // rounding), code 1 gives position 0 (whole yen), code 2 gives position 1.
        if (price >= BandFirst[n] && price <= BandLast[n])
            return bands[n] - 1;
    }
    return -1;
}

double rescaledPrice(double price, const AmountFraction& ratio, const PriceRounding& rounding)
{
    const model::Currency old = model::checkedCurrency(price, model::Figure::UnitPrice);
    // The band is chosen from the old price, not the rescaled one.
    const int position = amountBandPosition(price, rounding.bands);
    const std::optional<model::Currency> rescaled = position < 0
        ? model::roundedRatio(rounding.mode, rounding.unitPriceDecimals, old,
              ratio.numerator.scaled(), ratio.denominator.scaled())
        : roundedAtBand(rounding.mode, position, old, ratio);
    if (!rescaled) {
        // The exception carries an approximate double product only to name the figure; the
        // rescaling itself is exact.
        throw model::MoneyOutOfRange(price * ratio.numerator.toDouble()
                / ratio.denominator.toDouble(), model::Figure::UnitPrice);
    }
    return rescaled->toDouble();
}

AmountRatio computeAmountRatio(const RatioInputs& in)
{
    using Outcome = AmountRatio::Outcome;
    // With no material at all nothing is rescaled, so no ratio is built.
    if (in.material == 0)
        return {Outcome::NothingChanges, {}};
    const model::ExactDecimal material = exactAmount(in.material);
    const model::ExactDecimal adjustable = material - exactAmount(in.fixed);
    if (adjustable.isZero())
        return {Outcome::NoAdjustableMaterial, {}};
    // T - (C - M) - F: the target less what does not change, the adjustable part's share.
    const model::ExactDecimal wanted
        = exactAmount(in.target) - exactAmount(in.current) + adjustable;
    // With C 1000, M 600, F 100 and T 1200: adjustable = 500, wanted = 1200 − 1000 + 500 = 700,
    // ratio 700/500 = 1.4. Both parts are checked as amounts before the zero test.
    const AmountFraction ratio{checkedAmount(wanted), checkedAmount(adjustable)};
    if (wanted.isZero())
        return {Outcome::NothingChanges, {}};
    // Signs are compared rather than testing wanted < 0, so a negative adjustable part (F > M)
    // with a negative wanted still gives a positive ratio; T = 300 above gives wanted −200 and
    // Negative.
    if (wanted.isNegative() != adjustable.isNegative())
        return {Outcome::Negative, ratio};
    return {Outcome::Ratio, ratio};
}

QString amountRatioMessage(AmountRatio::Outcome outcome)
{
    switch (outcome) {
    case AmountRatio::Outcome::NoAdjustableMaterial:
        return QStringLiteral("\r\n単価を変更できる材料の明細がないため、設定金額にできません");
    case AmountRatio::Outcome::Negative:
        return QStringLiteral("\r\n設定金額が変更しない金額より小さいため、単価を計算できません");
    case AmountRatio::Outcome::NothingChanges:
        return QStringLiteral("\r\n単価を変更する明細がないため、金額は変わりません");
    case AmountRatio::Outcome::Ratio:
        break;
    }
    // Ratio has no message and yields an empty string.
    return {};
}

} // namespace rova::editor
