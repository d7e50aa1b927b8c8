#pragma once

#include "model/currency.h"
#include "model/rounding.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace rova::editor {

/// Which total the amount setting brings to the target: the estimate amount (見積計) or the
/// cost (原価計); the entry of the dialog's measure box.
enum class AmountMeasure { Amount = 0, Cost = 1 };

/// The six band codes of the unit-price rounding of the amount setting (ComboT1 to ComboT6):
/// 0 初期設定, 1 整数, 2 "10" ... 7 "1,000,000".
using AmountBandCodes = std::array<int, 6>;

/// The entries of band box `band` (0 to 5, ComboT1 to ComboT6), the index being the code:
/// the codes the settings offer for the band (0 初期設定 to band + 2), the second band with a
/// fifth entry without text (code 4).
QStringList amountBandEntries(int band);
/// The highest code band `band` (0 to 5) offers.
int highestBandCode(int band);

/// The five exclusion pairs (item kind, item code) of the amount setting; 0 stands for an
/// empty box.
struct AmountExclusions {
    std::array<int, 5> kinds{};
    std::array<int, 5> codes{};

    /// A line of item kind `kind` and code `code` keeps its price: some pair with a kind or a
    /// code matches it in both (a zero member matches anything).
    bool excludes(int kind, int code) const;
};

/// The rounding position the bands give a unit price: -1 for standard rounding (code 0, or a
/// price in no band: negative, above 9,999,999, or between two whole bands such as 99.5).
int amountBandPosition(double price, const AmountBandCodes& bands);

/// What the rescaling rounds a new unit price with.
struct PriceRounding {
    AmountBandCodes bands{};
    model::RoundingMode mode = model::RoundingMode::HalfAwayFromZero; ///< header fHasu
    int unitPriceDecimals = 0;
};

/// The ratio of two amounts, kept exactly: a price is rescaled by numerator / denominator.
struct AmountFraction {
    model::Currency numerator;
    model::Currency denominator;
};

/// The new unit price of `price` rescaled by `ratio`. In a band (that of the old price) the
/// price in units of the band's position times the ratio is taken to the four decimals of
/// money and rounded whole; outside the bands the product is taken to them and rounded to the
/// unit-price decimals. Throws MoneyOutOfRange beyond the money range.
double rescaledPrice(double price, const AmountFraction& ratio, const PriceRounding& rounding);

/// The totals the ratio is computed from: current total C, material total M, fixed part F,
/// target T.
struct RatioInputs {
    double current = 0;
    double material = 0;
    double fixed = 0;
    double target = 0;
};

/// The ratio of the amount setting, or the reason there is none.
struct AmountRatio {
    enum class Outcome {
        Ratio, ///< `ratio` is a positive ratio
        NothingChanges, ///< no adjustable material, or a ratio of exactly 0
        NoAdjustableMaterial, ///< M - F = 0 with material present: no ratio can be computed
        Negative, ///< the target lies below what cannot change
    };
    Outcome outcome = Outcome::NothingChanges;
    AmountFraction ratio; ///< for Ratio and Negative
};

/// R = (T - (C - M) - F) / (M - F), exactly; M = 0 gives no ratio. Throws MoneyOutOfRange when
/// the numerator leaves the money range.
AmountRatio computeAmountRatio(const RatioInputs& inputs);

/// The message for an outcome other than Ratio.
QString amountRatioMessage(AmountRatio::Outcome outcome);

} // namespace rova::editor
