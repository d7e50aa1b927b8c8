// The estimate editor's 明細の画像: the picture window on the current line of the detail page.

#include "features/editor/window/estimateeditor.h"

#include "documents/estimatedocument.h"
#include "features/editor/dialogs/linepicturedialog.h"
#include "platform/db/table.h"

namespace rova::editor {

bool EstimateEditor::canShowLinePicture() const
{
    db::Table& lines = document_.lines();
    return detailPageShown() && lines.active() && !lines.isEmpty();
}

void EstimateEditor::showLinePicture()
{
    if (!canShowLinePicture())
        return;
    LinePictureDialog::showLinePicture(document_.lines(), !tableInput(), this);
    host_.refreshCommands();
}

} // namespace rova::editor
