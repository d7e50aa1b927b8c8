#pragma once

#include "features/reports/estimate/detaillinefigures.h"
#include "model/currency.h"
#include "model/taxmode.h"

namespace rova::reports {

class ReportControls;

/// The layout's number options that item numbers follow (page set-up bytes 49 to 52).
struct ItemNumberOptions {
    /// Right-aligned items print their decimals in the "B" companion label.
    bool splitDecimals = false;
    /// Decimals print without trailing zeros.
    bool trimDecimals = false;
    /// A zero prints nothing.
    bool skipZero = false;
};

/// Unit-price suppression of a layout: whether price items of a line print at all.
enum class UnitPriceSuppression {
    Always = 0,
    NotForOneAndOne = 1, ///< not when both quantities are 1
    NotForOneAndOneSet = 2, ///< not when both quantities are 1 and the unit is "式"
};

/// Sets the caption of the item label `code` of band-and-pattern `bandPattern` (and of its
/// companions) to `value` with `decimals` decimals:
/// - split form (option on, label right-aligned, decimals > 0): a value with more decimals than
///   allowed sets only the "C" companion ("#0.###"); otherwise the label gets the whole part
///   (keeping the minus sign of values between -1 and 0) and the "B" companion the decimals
///   (".###" when trimming, exactly `decimals` places otherwise), left alone when trimming a
///   whole number;
/// - trimming: "#0.###";
/// - otherwise exactly `decimals` places, or "#0.###" when the value has more.
/// Fraction tests work on the scaled integer; no pattern prints a negative zero. Labels the
/// layout does not hold are skipped. Grouping and the yen sign are the label's flags' business.
void SetItemNumber(ReportControls& form, int bandPattern, int code, model::Currency value,
    int decimals, const ItemNumberOptions& options);

/// SetItemNumber of the quantity item `code` of `line` with `quantityDecimals`: 027 the
/// estimate quantity, 045 the cost quantity, 069 their difference; other codes print 0.
void SetQuantityItem(ReportControls& form, int bandPattern, int code, const DetailLineFigures& line,
    int quantityDecimals, const ItemNumberOptions& options);

/// SetItemNumber of the price item `code` of `line` with `unitPriceDecimals`: 029 the unit price
/// (tax-included under tax mode 3), 046 the unit cost, 051 and 052 the master price and cost,
/// 071, 094 and 095 differences, 325 the list price; other codes print 0. The suppression mode
/// leaves lines of quantity 1 and cost quantity 1 (and unit "式") without a price.
void SetPriceItem(ReportControls& form, int bandPattern, int code, const DetailLineFigures& line,
    model::TaxMode taxMode, int unitPriceDecimals, UnitPriceSuppression suppression,
    const ItemNumberOptions& options);

} // namespace rova::reports
