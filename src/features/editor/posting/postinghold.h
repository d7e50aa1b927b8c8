#pragma once

#include "platform/db/abort.h"
#include "platform/db/table.h"

#include <utility>

namespace rova::editor {

/// Holds the posting of a line table while a validation waits for a modal dialog: a post
/// tried meanwhile (the grid leaving the row, a rewritten Enter, a command) is refused
/// silently and the row stays in edit. The table's own before-post handler is back on every
/// way out.
class PostingHold {
public:
    explicit PostingHold(db::Table& table)
        : table_(table)
        , saved_(std::exchange(table.events().beforePost, [](db::Table&) { throw db::Abort(); }))
    {
    }
    ~PostingHold() { table_.events().beforePost = std::move(saved_); }
    PostingHold(const PostingHold&) = delete;
    PostingHold& operator=(const PostingHold&) = delete;

private:
    db::Table& table_;
    db::TableEvents::Event saved_;
};

} // namespace rova::editor
