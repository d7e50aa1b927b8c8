#pragma once

#include "platform/db/table.h"

#include <memory>

namespace rova::masters {

/// A closed cursor on a table of the items master in use (alias RIZIVAD6) of `session`, in
/// the order of `index` ("" = primary).
std::unique_ptr<db::Table> itemsMasterCursor(
    db::Session& session, const char* tableName, const QString& index = {});

/// Puts the open items cursor `items` (primary order) on the item `code` alone, as a range
/// of that one key, so that work on single items of a large master never reads the keys of
/// the whole table; false (the range empty) when there is no such item. A row appended then
/// takes its place in the range once posted with that code.
bool focusOnItem(db::Table& items, int code);

/// Whether the classification `classification` is in the items master in use (Q7HIMST).
bool classificationExists(db::Session& session, int classification);

} // namespace rova::masters
