#include "shell/activeestimatestate.h"

#include "controls/commandtable.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/estimateeditor.h"

#include <QAction>

namespace rova::shell {

ActiveEstimateState::ActiveEstimateState(
    const controls::CommandTable& commands, std::function<editor::EstimateEditor*()> activeEditor)
    : commands_(commands)
    , activeEditor_(std::move(activeEditor))
{
}

// The active estimate window is the one last activated; the main window forgets it when its
// last window closes or when that window goes.
bool ActiveEstimateState::estimateOpen() const
{
    return activeEditor_() != nullptr;
}

bool ActiveEstimateState::activeEditorBrowsing() const
{
    const editor::EstimateEditor* editor = activeEditor_();
    return editor && editor->document().lineSource().state() == db::DataSet::State::Browse;
}

int ActiveEstimateState::shownWorkItem() const
{
    const editor::EstimateEditor* editor = activeEditor_();
    return editor ? editor->shownWorkItem() : -1;
}

bool ActiveEstimateState::commandChecked(const QString& id) const
{
    const QAction* action = commands_.action(id);
    return action && action->isCheckable() && action->isChecked();
}

} // namespace rova::shell
