#pragma once

#include "platform/db/value.h"

namespace rova::db {
class Field;
}

namespace rova::editor {

/// Gives a header field back the value the estimate held before a change, also one past the
/// range a value is typed in today (a tax rate of 150 an earlier version stored, which its
/// figures were computed at): the file's own value, not a new one. The field's range holds
/// again for every other assignment.
void giveBackHeldValue(db::Field& field, const db::Value& value);

} // namespace rova::editor
