#pragma once

namespace rova::model::schema {

/// Widths, in characters, of the decimal text fields of a detail line (Q8MEISAI and its
/// clipboard) that hold sums: a number stored in one must fit it whole, since the field keeps
/// only as many characters as it holds and a cut number is another number.
constexpr int kLinePriceWidth = 13; ///< fMTan, fMGen (on a reference line its sub-item's totals)
constexpr int kLinePriceTextWidth = 12; ///< fTanStr, fKinStr (on a reference line its payments)

} // namespace rova::model::schema
