#pragma once

#include "model/settingsrow.h"

#include <QVariantMap>

namespace rova::db {
class Table;
}

namespace rova::model {

/// Reads and writes the settings record through an open cursor on Q8drv.DB
/// (the data module's TblDrv), the one row the table holds.
class SettingsRecordTable {
public:
    /// The fields of the first row, typed by the field's type (texts as QString,
    /// integers as int, floating and currency fields as double, logical fields
    /// as bool); null fields are left out. An empty table gives an empty row.
    static SettingsRow read(db::Table& table);
    /// Stores `changes` (field name -> value, null empties the field) in the
    /// first row and posts it; appends the row when the table has none.
    static void write(db::Table& table, const QVariantMap& changes);
};

} // namespace rova::model
