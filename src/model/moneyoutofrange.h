#pragma once

#include "model/currency.h"

#include <QString>

#include <stdexcept>

namespace rova::model {

/// A typed or computed amount that does not fit the money range (Currency: ±922,337,203,685,477
/// with four decimals). Raised where the value is made, so nothing stores 0 or a cut value in
/// its place: a field's validation refuses the typed value and keeps the old one, an engine
/// operation rolls back. The text names the value, for the application's error box.
class MoneyOutOfRange : public std::range_error {
public:
    explicit MoneyOutOfRange(double value);

    double value() const { return value_; }

    /// "金額 12,345,678,901,234,567 は大きすぎます" (a value that is no number:
    /// "金額が大きすぎます").
    static QString messageFor(double value);

private:
    double value_;
};

/// The amount nearest to `value` (Currency::fromDouble); throws MoneyOutOfRange when `value`
/// does not fit the money range.
Currency checkedCurrency(double value);

} // namespace rova::model
