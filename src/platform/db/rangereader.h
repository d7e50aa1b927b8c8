#pragma once

#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace rova::db {

class Statement;
class TableStore;

/// Rows of one table file read forward once, in one statement, as field values: the batch
/// read of bulk work (writing a file, copying an estimate), made by `Table::readRange`. It
/// keeps no keyset and fires no events. The file stays open while the reader lives.
class RangeReader {
public:
    RangeReader(std::shared_ptr<TableStore> store, const QString& sql,
        const std::vector<Value>& params);
    ~RangeReader();
    RangeReader(RangeReader&&) noexcept;
    RangeReader& operator=(RangeReader&&) noexcept;

    /// Steps to the next row; false after the last one.
    bool next();
    /// The fields of the current row in the order of the table's definition.
    const std::vector<Value>& values() const { return values_; }
    /// The same values handed over (the reader refills them at the next step).
    std::vector<Value>& takeValues() { return values_; }

    /// Steps to the next row and sets `values` to its fields, reusing the storage of the
    /// texts they held, so a forward pass allocates little; false after the last one.
    /// `values` holds one entry per column or fewer (the rest are skipped).
    bool nextInto(std::span<Value> values);

private:
    std::shared_ptr<TableStore> store_;
    std::unique_ptr<Statement> select_;
    std::vector<Value> values_;
};

} // namespace rova::db
