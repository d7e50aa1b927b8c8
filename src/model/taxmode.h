#pragma once

namespace rova::model {

/// How an estimate treats the consumption tax: the header's and the settings' fZSyori, stored
/// as 1 (自動計算する), 2 (自動計算しない) or 3 (消費税込み: prices include the tax); a stored
/// number converts with TaxMode(number).
enum class TaxMode : int {
    Computed = 1,
    NotComputed = 2,
    Included = 3,
};

} // namespace rova::model
