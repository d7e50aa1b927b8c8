/*
 * Refreshes the program-wide mirror values from the two stores they copy: readSettings takes
 * decimals, rounding and cost mode from the settings record, and readRegistry takes the file-name
 * default, table-input flag and labour-factor slot from the registry.
 */
#include "model/settingsmirrors.h"
#include "model/schema/fieldnames.h"

#include "model/settingsregistryvalues.h"

#include "platform/os/registry.h"

using namespace Qt::StringLiterals;

namespace rova::model {

void SettingsMirrors::readSettings(const SettingsRow& row)
{
    QtyDecimals = row.integer(fld::fSuSyo, 3);
    UnitPriceDecimals = row.integer(fld::fTanSyo, 1);
    // An empty or non-numeric field gives 1 through integer's fallback, which converts to the enum
    // as RoundingMode(1).
    QtyRounding = RoundingMode(row.integer(fld::fSuHa, 1));
    AmountRounding = RoundingMode(row.integer(fld::fKinHa, 1));
    CostCalcMode = CostBasis(row.integer(fld::fGSyori, 1));
}

void SettingsMirrors::readRegistry(const os::Registry& registry)
{
    FileNameDefault = SettingsRegistryValues::readFileNameDefault(registry);
    // The bool becomes the 1 or 0 integer that the mirror keeps.
    TableInputDefault = SettingsRegistryValues::readTableInput(registry) ? 1 : 0;
    LabourFactorSlot = SettingsRegistryValues::readLabourFactorSlot(registry);
}

} // namespace rova::model
