// 初期設定: the settings dialog over the data module's settings record.

#include "shell/mainwindow.h"

#include "documents/datamodule.h"
#include "features/editor/window/estimateeditor.h"
#include "features/settings/settingsdialoghooks.h"
#include "features/settings/showsettingsdialog.h"

namespace rova::shell {

// The dialog applies its OK to the open estimate windows before it writes the registry values
// they read (fonts and colours of the grid and the cover page), so the windows follow once
// the dialog has closed; so do the guide windows' fonts and colours. Only the active estimate
// settles at new settings as an undo step: the undo snapshot is one for every open estimate
// and belongs to the active one, so a window behind it leaves the undo as it was, and so does
// a settling refused.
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
    editor::EstimateEditor* active = activeEditor();
    if (windows.removeOne(active))
        windows.append(active);
    for (editor::EstimateEditor* window : windows)
        window->ApplySettings(window == active);
    applyGuideLooks();
}

} // namespace rova::shell
