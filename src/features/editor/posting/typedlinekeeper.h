#pragma once

#include "features/editor/posting/linepostingstate.h"
#include "platform/db/table.h"

namespace rova::editor {

/// The line as the user left it for its post, kept until the post has committed: a post taken
/// back after the line was written (a full disk at the commit, a total beyond the money range)
/// gives the cursor the line in edit again, a new one at its place, with what the user typed,
/// and the window's line state of then, as a post refused before the write keeps the line in
/// edit. Leaving the line posts it again.
class TypedLineKeeper {
public:
    TypedLineKeeper(db::Table& lines, LinePostingState& state);

    /// As the line's post begins (its before-post handler): the line in edit and the state.
    void take();
    /// Once the line is written, inside its post's transaction: should that transaction be
    /// taken back, the line taken comes back in edit.
    void keepUntilCommitted();

private:
    db::Table& lines_;
    LinePostingState& state_;
    db::Table::EditInProgress edit_;
    LinePostingState stateBefore_;
};

} // namespace rova::editor
