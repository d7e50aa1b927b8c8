#pragma once

#include <QString>

#include <optional>

namespace rova::db {
class Table;
}

namespace rova::masters {

/// Where "品ｺｰﾄﾞ又は品番入力" goes: an item code, and whether it was found by part number (the
/// focus then goes to the part-number column).
struct ItemJumpTarget {
    int code = 0;
    bool byPartNumber = false;
};

/// Reads the text typed for a jump: digits only with a value of at most 999990000 is an item
/// code; any other text is a part number, looked up at the nearest key in `partNumbers` (an
/// open cursor on the items in the order ix2; the value is bound, never part of SQL text).
/// Nothing for an empty text, or a part number with no item at or after it.
std::optional<ItemJumpTarget> resolveItemJump(const QString& text, db::Table& partNumbers);

} // namespace rova::masters
