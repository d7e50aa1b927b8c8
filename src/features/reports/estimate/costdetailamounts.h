#pragma once

#include "model/moneysum.h"
#include "model/rounding.h"

namespace rova::db {
class Table;
}

namespace rova::reports {

/// The computed amounts the cost details print of a line, each the exact product of the line's
/// fields (never through a double) rounded to whole units by the amount rounding (amt), so
/// that they and their sums are exact to the yen at any size the fields hold.
struct CostDetailAmounts {
    model::MoneySum masterPrice; ///< 092: amt(`fMSu` × `fMasTan`)
    model::MoneySum masterCost; ///< 093: amt(`fGSu` × `fMasGen`)
    model::MoneySum priceDifference; ///< 096: amt(`fMSu` × (`fMTan` − `fMasTan`))
    model::MoneySum costDifference; ///< 097: amt(`fGSu` × (`fMGen` − `fMasGen`))
    model::MoneySum rate1; ///< 077: amt(`fRitsu1` × `fKin` / 100)
    model::MoneySum rate2; ///< 079: amt(`fRitsu2` × `fKin` / 100)

    /// The master and difference amounts (092 to 097) of the current line of `lines`, an item
    /// line.
    static CostDetailAmounts ofItemLine(const db::Table& lines, model::RoundingMode rounding);
    /// The rate amounts (077, 079) of the current line of `lines`.
    static CostDetailAmounts ofRates(const db::Table& lines, model::RoundingMode rounding);
};

} // namespace rova::reports
