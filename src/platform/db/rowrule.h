#pragma once

#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <memory>

namespace rova::db {

class Table;
class TableStore;

/// A rule every row holding one value in one field of a table's file passes just before a
/// post writes it, whichever cursor posts it (a new row or a changed one): after the cursor's
/// BeforePost, `rule` gets the cursor with the row in its edit buffer and may change the row's
/// fields; the fields' handlers do not run meanwhile. An exception from the rule refuses the
/// post as one from BeforePost does (the row stays in edit). Writes that are no post
/// (BulkAppend, BulkUpdate, deleteRange, emptyTable) pass without it, as do the posts of a
/// cursor holding the rules (Table::RowRulesHeld). The rule keeps the
/// file's connection open while it lives.
class RowRule {
public:
    RowRule(const Table& table, const QString& fieldName, const Value& value,
        std::function<void(Table& row)> rule);
    ~RowRule();
    RowRule(const RowRule&) = delete;
    RowRule& operator=(const RowRule&) = delete;

private:
    std::shared_ptr<TableStore> store_;
};

} // namespace rova::db
