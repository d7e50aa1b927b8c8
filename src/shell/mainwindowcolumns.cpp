// 明細表示設定 of an estimate window: the settings' column-layout dialog over the columns the
// window's grid shows.

#include "shell/mainwindow.h"

#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"
#include "features/settings/columnlayoutdialog.h"
#include "platform/ui/modalrunner.h"

namespace rova::shell {

void MainWindow::editShownColumns(
    editor::EstimateEditor& editor, int layoutNo, const QString& patternName)
{
    settings::ColumnLayoutDialog dialog(editor.document().workFolder(), &editor);
    dialog.setPatternName(patternName);
    dialog.LoadShownGridColumns(model::GridLayoutNo(layoutNo), editor.shownColumnLayout(),
        [&editor](const QString& file, model::GridLayoutNo layout) {
            editor.applyLayoutFile(file, layout);
        });
    ui::ModalRunner::run(dialog);
}

} // namespace rova::shell
