#pragma once

#include "platform/db/value.h"

#include <vector>

namespace rova::db {

class Statement;

/// The stored values of one row as read from its file (internal). Texts stay UTF-8 in one
/// reused byte arena and become QStrings only when a field is read, so walking rows costs one
/// lookup and a copy of the row's bytes.
class RowCache {
public:
    /// Takes `columnCount` columns of the statement's current row, from `firstColumn` on.
    void load(const Statement& statement, int columnCount, int firstColumn = 0);
    /// Takes the fields `fields` (of `fieldCount`) from consecutive columns from `firstColumn`
    /// on; the other fields are missing.
    void loadSome(const Statement& statement, int fieldCount, const std::vector<int>& fields,
        int firstColumn);
    void clear() { cells_.clear(); }
    bool isEmpty() const { return cells_.empty(); }
    bool isMissing(int column) const { return cells_[size_t(column)].kind == Kind::Missing; }
    Value value(int column) const;

private:
    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob, Missing };
    struct Cell {
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        int offset = 0;
        int size = 0;
    };
    void loadCell(const Statement& statement, int column, Cell& cell);
    std::vector<Cell> cells_;
    QByteArray arena_;
};

} // namespace rova::db
