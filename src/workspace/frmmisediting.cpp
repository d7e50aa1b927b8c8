// The editor window's work-item view and tree, run by its editing wiring.

#include "workspace/editorwiring.h"
#include "workspace/frmmis.h"

namespace rova::workspace {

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

} // namespace rova::workspace
