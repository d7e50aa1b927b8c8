#pragma once

#include "platform/db/table.h"

namespace rova::db {

/// Opens a table for the length of a scope when it was closed, and closes it again on every
/// way out (a row left in edit by an error is cancelled first); a table that was open stays
/// open.
class TableOpenScope {
public:
    explicit TableOpenScope(db::Table& table)
        : table_(table)
        , opened_(!table.active())
    {
        if (opened_)
            table_.open();
    }
    ~TableOpenScope()
    {
        if (!opened_)
            return;
        if (table_.isEditing())
            table_.cancel();
        table_.close();
    }
    TableOpenScope(const TableOpenScope&) = delete;
    TableOpenScope& operator=(const TableOpenScope&) = delete;

private:
    db::Table& table_;
    bool opened_;
};

} // namespace rova::db
