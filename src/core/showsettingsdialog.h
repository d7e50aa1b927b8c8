#pragma once

#include "core/settingsdialogcontext.h"
#include "core/settingsdialoghooks.h"

class QWidget;

namespace rova::core {

class TFrmDbm;
struct SettingsMirrors;

/// The settings dialog's view of the data module: the record is the row of
/// TblDrv, company names come from TblSya, the masters are re-pointed on the
/// module's Session1, and the INI file and registry store are the module's.
SettingsDialogContext dataModuleSettingsContext(
    TFrmDbm& dataModule, SettingsMirrors& mirrors, const SettingsDialogHooks& hooks = {});

/// The main window's command 初期設定: shows the settings dialog modally over
/// the data module's settings record and frees it.
void ShowSettingsDialog(QWidget* owner, TFrmDbm& dataModule, SettingsMirrors& mirrors,
    const SettingsDialogHooks& hooks = {});

} // namespace rova::core
