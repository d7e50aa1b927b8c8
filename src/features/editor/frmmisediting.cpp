// The editor window's work-item view and tree, run by its editing wiring.

#include "features/editor/editorwiring.h"
#include "features/editor/frmmis.h"

namespace rova::editor {

void TFrmMis::ShowWorkItem(int kouNo)
{
    editing_->ShowWorkItem(kouNo);
}

void TFrmMis::ShowDetailHeader()
{
    editing_->ShowDetailHeader();
}

void TFrmMis::FillTreeAndShowTop()
{
    editing_->ShowWorkItem(0);
    editing_->RebuildWorkItemTree();
}

} // namespace rova::editor
