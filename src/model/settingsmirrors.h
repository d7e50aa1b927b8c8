#pragma once

#include "model/costbasis.h"
#include "model/rounding.h"
#include "model/settingsregistryvalues.h"
#include "model/settingsrow.h"

namespace rova::os {
class Registry;
}

namespace rova::model {

/// The program-wide copies of settings that every part of the program reads
/// instead of the settings record or the registry. The program holds one
/// instance; it is filled at start and updated by the settings dialog.
struct SettingsMirrors {
    int QtyDecimals = 3; ///< fSuSyo
    int UnitPriceDecimals = 1; ///< fTanSyo
    RoundingMode QtyRounding = RoundingMode::HalfAwayFromZero; ///< fSuHa
    int TaxInclPriceDecimals = 1; ///< always 1
    RoundingMode AmountRounding = RoundingMode::HalfAwayFromZero; ///< fKinHa
    CostBasis CostCalcMode = CostBasis::CostQuantity; ///< fGSyori
    ProposedFileName FileNameDefault = ProposedFileName::EstimateNumber; ///< IniFName
    int TableInputDefault = 0; ///< DEdit: 1 = new editor windows start in table input
    int LabourFactorSlot = 1; ///< KakeKu: 1 to 5, 0 = choose per line

    /// QtyDecimals … CostCalcMode from the record, each with its default
    /// when the field is empty.
    void readSettings(const SettingsRow& row);
    /// FileNameDefault, TableInputDefault and LabourFactorSlot from the
    /// registry values of section "6.0".
    void readRegistry(const os::Registry& registry);
};

} // namespace rova::model
