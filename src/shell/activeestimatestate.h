#pragma once

#include "controls/commandstate.h"
#include "controls/commandtable.h"

#include <functional>

namespace rova::editor {
class EstimateEditor;
}

namespace rova::shell {

/// The state the command rules ask about, answered from the active estimate window and from
/// the command table's own actions.
class ActiveEstimateState final : public controls::CommandState {
public:
    /// `activeEditor`: the active estimate window (null when none is open).
    ActiveEstimateState(
        const controls::CommandTable& commands, std::function<editor::EstimateEditor*()> activeEditor);

    bool estimateOpen() const override;
    bool activeEditorBrowsing() const override;
    int shownWorkItem() const override;
    bool commandChecked(const QString& id) const override;

private:
    const controls::CommandTable& commands_;
    std::function<editor::EstimateEditor*()> activeEditor_;
};

} // namespace rova::shell
