#include "features/editor/posting/typedlinekeeper.h"

#include "platform/db/transaction.h"

#include <memory>
#include <utility>

namespace rova::editor {

TypedLineKeeper::TypedLineKeeper(db::Table& lines, LinePostingState& state)
    : lines_(lines)
    , state_(state)
{
}

void TypedLineKeeper::take()
{
    edit_ = lines_.editInProgress();
    stateBefore_ = state_;
}

// The steps of a commit run before those of its end, so the end knows whether it committed. A
// line is given back once: a post whose before-post did not take it gives back nothing.
void TypedLineKeeper::keepUntilCommitted()
{
    auto committed = std::make_shared<bool>(false);
    db::Transaction::whenCommitted([committed] { *committed = true; });
    db::Transaction::whenEnded([this, committed, edit = std::exchange(edit_, {}),
                                   state = stateBefore_] {
        if (*committed || edit.state == db::DataSet::State::Browse)
            return;
        lines_.resumeEdit(edit);
        state_ = state;
    });
}

} // namespace rova::editor
