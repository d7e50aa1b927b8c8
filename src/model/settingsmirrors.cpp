#include "model/settingsmirrors.h"

#include "model/settingsregistryvalues.h"

#include "platform/os/registry.h"

using namespace Qt::StringLiterals;

namespace rova::model {

void SettingsMirrors::readSettings(const SettingsRow& row)
{
    QtyDecimals = row.integer(u"fSuSyo"_s, 3);
    UnitPriceDecimals = row.integer(u"fTanSyo"_s, 1);
    QtyRounding = row.integer(u"fSuHa"_s, 1);
    AmountRounding = row.integer(u"fKinHa"_s, 1);
    CostCalcMode = row.integer(u"fGSyori"_s, 1);
}

void SettingsMirrors::readRegistry(const os::Registry& registry)
{
    FileNameDefault = SettingsRegistryValues::readFileNameDefault(registry);
    TableInputDefault = SettingsRegistryValues::readTableInput(registry) ? 1 : 0;
    LabourFactorSlot = SettingsRegistryValues::readLabourFactorSlot(registry);
}

} // namespace rova::model
