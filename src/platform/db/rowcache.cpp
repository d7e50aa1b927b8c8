/*
 * Holds one statement row as tagged cells, with numbers kept inline and texts or blobs kept as an
 * offset and size into a byte arena that each load refills. Cells are turned back into Values only
 * when `value` is called.
 */
#include "platform/db/rowcache.h"

#include "platform/db/statement.h"

#include <sqlite3.h>

namespace rova::db {

void RowCache::load(const Statement& statement, int columnCount, int firstColumn)
{
    cells_.resize(size_t(columnCount));
    // Offsets are indices into the arena rather than pointers, so the appends that grow it leave
    // earlier cells valid.
    arena_.resize(0);
    for (int i = 0; i < columnCount; ++i)
        loadCell(statement, firstColumn + i, cells_[size_t(i)]);
}

void RowCache::loadSome(
    const Statement& statement, int fieldCount, const std::vector<int>& fields, int firstColumn)
{
    // Cells are indexed by field while columns are read in order. With fieldCount 5, fields {0, 3}
    // and firstColumn 1, cell 0 comes from column 1 and cell 3 from column 2, while cells 1, 2 and
    // 4 stay Missing.
    cells_.assign(size_t(fieldCount), Cell{Kind::Missing});
    arena_.resize(0);
    for (size_t i = 0; i < fields.size(); ++i)
        loadCell(statement, firstColumn + int(i), cells_[size_t(fields[i])]);
}

void RowCache::loadCell(const Statement& statement, int column, Cell& cell)
{
    switch (statement.columnType(column)) {
    case SQLITE_NULL:
        cell.kind = Kind::Null;
        break;
    case SQLITE_INTEGER:
        cell.kind = Kind::Integer;
        cell.integer = statement.int64(column);
        break;
    case SQLITE_FLOAT:
        cell.kind = Kind::Real;
        cell.real = statement.real(column);
        break;
    case SQLITE_BLOB: {
        const QByteArray bytes = statement.blob(column);
        cell.kind = Kind::Blob;
        cell.offset = int(arena_.size());
        cell.size = int(bytes.size());
        arena_.append(bytes);
        break;
    }
    default: {
        int size = 0;
        const char* data = statement.rawText(column, &size);
        cell.kind = Kind::Text;
        cell.offset = int(arena_.size());
        cell.size = size;
        arena_.append(data, size);
        break;
    }
    }
}

Value RowCache::value(int column) const
{
    const Cell& cell = cells_[size_t(column)];
    switch (cell.kind) {
    case Kind::Null:
    // A missing cell reads as null, so only `isMissing` tells the two apart.
    case Kind::Missing:
        return {};
    case Kind::Integer:
        return cell.integer;
    case Kind::Real:
        return cell.real;
    case Kind::Text:
        return QString::fromUtf8(arena_.constData() + cell.offset, cell.size);
    case Kind::Blob:
        return QByteArray(arena_.constData() + cell.offset, cell.size);
    }
    return {};
}

} // namespace rova::db
