#include "features/editor/amounts/amountsettingrules.h"

#include "model/engine/decimaltext.h"
#include "model/unitpriceroundingentries.h"

#include <cmath>

namespace rova::editor {

namespace {

/// The whole-number bands of unit prices, inclusive.
constexpr double BandFirst[6] = {0, 100, 1000, 10000, 100000, 1000000};
constexpr double BandLast[6] = {99, 999, 9999, 99999, 999999, 9999999};

} // namespace

QStringList amountBandEntries(int band)
{
    QStringList entries = model::unitPriceRoundingEntries(band + 1);
    if (band == 1)
        entries.append(QString());
    return entries;
}

int highestBandCode(int band)
{
    return int(amountBandEntries(band).size()) - 1;
}

bool AmountExclusions::excludes(int kind, int code) const
{
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        const int k = kinds[n];
        const int c = codes[n];
        if ((k != 0 || c != 0) && (k == 0 || k == kind) && (c == 0 || c == code))
            return true;
    }
    return false;
}

int amountBandPosition(double price, const AmountBandCodes& bands)
{
    for (std::size_t n = 0; n < bands.size(); ++n) {
        if (price >= BandFirst[n] && price <= BandLast[n])
            return bands[n] - 1;
    }
    return -1;
}

double rescaledPrice(double price, double ratio, const PriceRounding& rounding)
{
    const int position = amountBandPosition(price, rounding.bands);
    if (position < 0)
        return model::roundDigits(rounding.mode, rounding.unitPriceDecimals, price * ratio);
    const double unit = std::pow(10.0, position);
    return unit * model::roundWhole(rounding.mode, model::toCurrencyValue(price / unit * ratio));
}

AmountRatio computeAmountRatio(const RatioInputs& in)
{
    using Outcome = AmountRatio::Outcome;
    if (in.material == 0)
        return {Outcome::NothingChanges, 0};
    const double adjustable = in.material - in.fixed;
    if (adjustable == 0)
        return {Outcome::NoAdjustableMaterial, 0};
    const double ratio = (in.target - (in.current - in.material) - in.fixed) / adjustable;
    if (ratio < 0)
        return {Outcome::Negative, ratio};
    if (ratio == 0)
        return {Outcome::NothingChanges, 0};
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
    return {};
}

} // namespace rova::editor
