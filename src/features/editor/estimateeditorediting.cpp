// The editor window's work-item view and tree, run by its editing wiring.

#include "features/editor/editorwiring.h"
#include "features/editor/estimateeditor.h"

namespace rova::editor {

void EstimateEditor::ShowWorkItem(int kouNo)
{
    editing_->ShowWorkItem(kouNo);
}

void EstimateEditor::ShowDetailHeader()
{
    editing_->ShowDetailHeader();
}

void EstimateEditor::FillTreeAndShowTop()
{
    editing_->ShowWorkItem(0);
    editing_->RebuildWorkItemTree();
}

} // namespace rova::editor
