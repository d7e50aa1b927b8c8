#pragma once

#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <memory>

namespace rova::db {

class Table;
class TableStore;
struct RowWatcher;

/// Calls `changed` after any write that changed rows of a table's file holding one value in
/// one field, whatever made it: a post through any cursor, BulkAppend, BulkUpdate,
/// deleteRange, emptyTable. An insert or a delete is a change; an update only when a value
/// differs afterwards (null and the empty value of the type count as one). Writes inside a
/// Transaction are told once after it committed, not at all after a rollback. The watch keeps
/// the file's connection open while it lives.
class RowWatch {
public:
    RowWatch(const Table& table, const QString& fieldName, const Value& value,
        std::function<void()> changed);
    ~RowWatch();
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

private:
    std::shared_ptr<TableStore> store_;
    std::unique_ptr<RowWatcher> watcher_;
};

} // namespace rova::db
