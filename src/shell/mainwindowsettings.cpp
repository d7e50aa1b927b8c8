// 初期設定: the settings dialog over the data module's settings record.

#include "shell/mainwindow.h"

#include "documents/datamodule.h"
#include "features/editor/window/estimateeditor.h"
#include "features/settings/settingsdialoghooks.h"
#include "features/settings/showsettingsdialog.h"

namespace rova::shell {

// The dialog applies its OK to the open estimate windows before it writes the registry values
// they read (fonts and colours of the grid and the cover page), so the windows follow once
// the dialog has closed; so do the guide windows' fonts and colours. The active estimate
// follows last: a window settling its estimate at new settings takes the undo snapshot, which
// every open estimate shares, so the undo offered is the active estimate's own.
void MainWindow::editSettings()
{
    if (!documents::theDataModule)
        return;
    bool accepted = false;
    settings::SettingsDialogHooks hooks;
    hooks.applyToOpenWindows = [&accepted] { accepted = true; };
    hooks.showLabourFactorStatus = [this] { ShowLabourFactorStatus(); };
    settings::ShowSettingsDialog(this, *documents::theDataModule, theSettingsMirrors, hooks);
    if (!accepted)
        return;
    QList<editor::EstimateEditor*> windows = editorWindows();
    if (editor::EstimateEditor* active = activeEditor(); windows.removeOne(active))
        windows.append(active);
    for (editor::EstimateEditor* window : windows)
        window->ApplySettings();
    applyGuideLooks();
}

} // namespace rova::shell
