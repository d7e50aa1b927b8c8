#pragma once

#include "controls/commandstate.h"

namespace rova::shell {

class CommandTable;

/// The state the command rules ask about, answered from the active estimate window and from
/// the command table's own actions.
class ActiveEstimateState final : public controls::CommandState {
public:
    explicit ActiveEstimateState(const CommandTable& commands);

    bool estimateOpen() const override;
    bool activeEditorBrowsing() const override;
    int shownWorkItem() const override;
    bool commandChecked(const QString& id) const override;

private:
    const CommandTable& commands_;
};

} // namespace rova::shell
