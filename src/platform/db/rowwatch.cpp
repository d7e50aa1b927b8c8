/*
 * Registers a watcher for one field value in the table file's watcher list and removes it on
 * destruction. The watcher lives on the heap, so the address the list holds stays fixed.
 */
#include "platform/db/rowwatch.h"

#include "platform/db/field.h"
#include "platform/db/rowwatchers.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

namespace rova::db {

RowWatch::RowWatch(
    const Table& table, const QString& fieldName, const Value& value, std::function<void()> changed)
    : store_(table.openStore())
    , watcher_(std::make_unique<RowWatcher>())
{
    const Field& field = table.field(fieldName);
    watcher_->field = field.index();
    // Kept in stored form because `RowWatchers` compares it with values read back from the file.
    watcher_->value = field.toStored(value);
    watcher_->changed = std::move(changed);
    store_->watchers().add(watcher_.get());
}

RowWatch::~RowWatch()
{
    store_->watchers().remove(watcher_.get());
}

} // namespace rova::db
