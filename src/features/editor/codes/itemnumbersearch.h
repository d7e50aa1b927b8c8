#pragma once

#include <QString>

#include <optional>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The code cell's search for an item number (a typed text that is not all digits), as the
/// material guide's search by the beginning of the item number finds items: those whose item
/// number begins with the text, ASCII letters of any case. When exactly one item is found and
/// its item number is the whole text, that item's code; otherwise nothing, and the user picks
/// the item in the guide.
///
/// `items`: the items master in use; the search reads it through a cursor of its own, so the
/// table's own position never moves.
std::optional<int> FindItemByNumber(const db::Table& items, const QString& text);

} // namespace rova::editor
