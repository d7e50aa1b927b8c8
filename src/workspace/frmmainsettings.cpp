// 初期設定: the settings dialog over the data module's settings record.

#include "workspace/frmmain.h"

#include "core/frmdbm.h"
#include "core/settingsdialoghooks.h"
#include "core/showsettingsdialog.h"
#include "workspace/frmmis.h"

namespace rova::workspace {

// The dialog applies its OK to the open estimate windows before it writes the registry values
// they read (fonts and colours of the grid and the cover page), so the windows follow once
// the dialog has closed.
void TFrmMain::Minit1Click()
{
    if (!core::FrmDbm)
        return;
    bool accepted = false;
    core::SettingsDialogHooks hooks;
    hooks.applyToOpenWindows = [&accepted] { accepted = true; };
    hooks.showLabourFactorStatus = [this] { ShowLabourFactorStatus(); };
    core::ShowSettingsDialog(this, *core::FrmDbm, SettingsMirror, hooks);
    if (!accepted)
        return;
    for (TFrmMis* window : editorWindows())
        window->ApplySettings();
}

} // namespace rova::workspace
