#pragma once

#include "features/settings/settingsdialogcontext.h"
#include "features/settings/settingsdialoghooks.h"

class QWidget;

namespace rova::documents {
class DataModule;
}

namespace rova::model {
struct SettingsMirrors;
}

namespace rova::settings {

/// The settings dialog's view of the data module: the record is the row of
/// TblDrv, company names come from TblSya, the masters are re-pointed on the
/// module's Session1, and the INI file and registry store are the module's.
SettingsDialogContext dataModuleSettingsContext(documents::DataModule& dataModule,
    model::SettingsMirrors& mirrors, const SettingsDialogHooks& hooks = {});

/// The main window's command 初期設定: shows the settings dialog modally over
/// the data module's settings record and frees it.
void ShowSettingsDialog(QWidget* owner, documents::DataModule& dataModule,
    model::SettingsMirrors& mirrors, const SettingsDialogHooks& hooks = {});

} // namespace rova::settings
