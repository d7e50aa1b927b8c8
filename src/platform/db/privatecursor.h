#pragma once

#include <QString>

#include <memory>

namespace rova::db {

class Table;

/// A cursor of its own on the table file `table` stands for (same session, folder and file),
/// opened on index `indexName` (empty: the primary index). Moving it never moves `table`, so
/// look-ups read a shared component's table without disturbing its position.
std::unique_ptr<Table> OpenPrivateCursor(const Table& table, const QString& indexName = {});

} // namespace rova::db
