#include "shell/activeestimatestate.h"

#include "features/editor/estimateeditor.h"
#include "shell/commandtable.h"

#include <QAction>

namespace rova::shell {

ActiveEstimateState::ActiveEstimateState(const CommandTable& commands)
    : commands_(commands)
{
}

// The active estimate window is the one the editor last activated; it clears the pointer when
// its last window closes or when that window goes.
bool ActiveEstimateState::estimateOpen() const
{
    return editor::FrmMis != nullptr;
}

bool ActiveEstimateState::activeEditorBrowsing() const
{
    return editor::FrmMis && editor::FrmMis->DsrMei.state() == db::DataSet::State::Browse;
}

int ActiveEstimateState::shownWorkItem() const
{
    return editor::FrmMis ? editor::FrmMis->EditState.shownWorkItem : -1;
}

bool ActiveEstimateState::commandChecked(const QString& id) const
{
    const QAction* action = commands_.action(id);
    return action && action->isCheckable() && action->isChecked();
}

} // namespace rova::shell
