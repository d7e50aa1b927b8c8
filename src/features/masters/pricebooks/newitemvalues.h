#pragma once

#include "platform/db/value.h"

#include <QString>

#include <vector>

namespace rova::db {
class Table;
}

namespace rova::masters {

/// The field values of an item an import adds, in the items table's field order: every
/// small-integer, integer, floating-point and currency field 0, `fColor` (the mark of an
/// automatically registered item) and every other field empty, until set.
class NewItemValues {
public:
    explicit NewItemValues(const db::Table& items);

    /// Starts the next item from the defaults.
    void reset();
    void set(const char* field, db::Value value);
    const std::vector<db::Value>& values() const { return values_; }

private:
    const db::Table& items_;
    std::vector<db::Value> defaults_;
    std::vector<db::Value> values_;
};

} // namespace rova::masters
