#pragma once

#include "model/costbasis.h"
#include "model/engine/costclasses.h"
#include "model/rounding.h"
#include "model/taxmode.h"
#include "model/unitpriceroundingposition.h"

#include <QString>

#include <array>

namespace rova::model {

/// Rounding, tax and price settings of the estimate being computed. The editor fills it from
/// the estimate header and the settings record and hands it to the engine, so that the engine
/// never reads a window.
struct EstimateContext {
    QString misNo; ///< key of the estimate in the work tables

    // From the settings record.
    RoundingMode amountRounding = RoundingMode::HalfAwayFromZero; ///< fKinHa
    CostBasis costCalcMode = CostBasis::CostQuantity; ///< fGSyori
    int unitPriceDecimals = 0; ///< fTanSyo
    UnitPriceRoundingChoices unitPricePositions{}; ///< fTHasu1 to fTHasu6
    double formulaConstantL = 0; ///< fFLSu1
    double formulaConstantM = 0; ///< fFMSu1
    CostRanges costRanges{}; ///< fBunS1/fBunE1 to fBunS10/fBunE10

    // From the estimate header.
    RoundingMode taxRounding = RoundingMode::HalfAwayFromZero; ///< fZHasu (0 acts as 1)
    int taxRate = 0; ///< fZRitsu, per cent
    TaxMode taxMode = TaxMode::Computed; ///< fZSyori: which price of a disagreeing pair leads
    int priceRate = 100; ///< fTRitsu, per cent
    RoundingMode unitPriceRounding = RoundingMode::HalfAwayFromZero; ///< fHasu
    std::array<double, 5> labourPrices{}; ///< fRoumu1 to fRoumu5

    /// The quantity costs are multiplied by: the cost quantity, or the estimate quantity.
    bool costsUseEstimateQuantity() const { return costCalcMode == CostBasis::EstimateQuantity; }
};

} // namespace rova::model
