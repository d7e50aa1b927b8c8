#pragma once

#include "model/costbasis.h"
#include "model/engine/costclasses.h"
#include "model/rounding.h"
#include "model/taxmode.h"
#include "model/unitpriceroundingposition.h"

#include <QString>

#include <array>

namespace rova::model {

/// The settings of the settings record an estimate's figures are computed with: the same for
/// every estimate of the installation.
struct RecordSettings {
    RoundingMode amountRounding = RoundingMode::HalfAwayFromZero; ///< fKinHa
    CostBasis costCalcMode = CostBasis::CostQuantity; ///< fGSyori
    int unitPriceDecimals = 0; ///< fTanSyo
    UnitPriceRoundingChoices unitPricePositions{}; ///< fTHasu1 to fTHasu6
    double formulaConstantL = 0; ///< fFLSu1
    double formulaConstantM = 0; ///< fFMSu1
    CostRanges costRanges{}; ///< fBunS1/fBunE1 to fBunS10/fBunE10

    /// The quantity costs are multiplied by: the cost quantity, or the estimate quantity.
    bool costsUseEstimateQuantity() const { return costCalcMode == CostBasis::EstimateQuantity; }

    bool operator==(const RecordSettings&) const = default;
};

/// Rounding, tax and price settings of the estimate being computed. The editor fills it from
/// the estimate header and the settings record and hands it to the engine, so that the engine
/// never reads a window.
struct EstimateContext : RecordSettings {
    QString misNo; ///< key of the estimate in the work tables

    // From the estimate header.
    RoundingMode taxRounding = RoundingMode::HalfAwayFromZero; ///< fZHasu (0 acts as 1)
    int taxRate = 0; ///< fZRitsu, per cent
    TaxMode taxMode = TaxMode::Computed; ///< fZSyori: which price of a disagreeing pair leads
    int priceRate = 100; ///< fTRitsu, per cent
    RoundingMode unitPriceRounding = RoundingMode::HalfAwayFromZero; ///< fHasu
    std::array<double, 5> labourPrices{}; ///< fRoumu1 to fRoumu5

    /// The settings of the settings record this context holds.
    const RecordSettings& recordSettings() const { return *this; }
};

} // namespace rova::model
