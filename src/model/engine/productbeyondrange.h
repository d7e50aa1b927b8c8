#pragma once

#include "model/currency.h"

#include <QString>

#include <optional>

namespace rova::model {

struct LineRow;

/// A quantity and a price behind one of a line's amounts whose exact product does not fit the
/// money range.
struct ProductBeyondRange {
    QString quantityName; ///< "見積数" or "原価数"
    QString priceName; ///< "単価", "税込単価", "定価" or "原価"
    Currency quantity;
    Currency price;

    /// "金額 999,999,999,900,000（見積数 100,000 × 単価 9,999,999,999）は大きすぎます": the
    /// exact product and its two numbers, grouped, with the decimals they hold.
    QString message() const;
};

/// The first product behind an item line's amounts that does not fit the money range,
/// computed exactly from the four decimals each number holds: the estimate quantity times the
/// unit price, the tax-included price and the list price, and either quantity times the unit
/// cost (which of the two the cost follows is a setting the user may change). Nothing when
/// every product fits, for a line that is no item line, and for a number that holds none.
std::optional<ProductBeyondRange> productBeyondMoneyRange(const LineRow& line);

} // namespace rova::model
