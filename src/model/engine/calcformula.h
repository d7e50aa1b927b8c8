#pragma once

#include <QString>

#include <optional>

namespace rova::model {

/// A calculation formula of the formula master (Q6KIS), keyed by item kind and code.
struct CalcFormula {
    QString siki1; ///< unit price formula
    std::optional<int> maru1; ///< its fixed rounding position
    QString siki2; ///< unit cost formula
    std::optional<int> maru2;
    int syuTai = 0; ///< which lines above count: 1 by kind and code, 2 materials, 3 expenses
    std::optional<int> hSyuS; ///< item-kind range
    std::optional<int> hSyuE;
    std::optional<int> hinS1; ///< two item-code ranges
    std::optional<int> hinE1;
    std::optional<int> hinS2;
    std::optional<int> hinE2;
    int keiKu = 0; ///< 1 not recalculated, 2 recalculated, 3 automatic
};

} // namespace rova::model
