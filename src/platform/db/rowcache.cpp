#include "platform/db/rowcache.h"

#include "platform/db/statement.h"

#include <sqlite3.h>

namespace rova::db {

void RowCache::load(const Statement& statement, int columnCount)
{
    cells_.resize(size_t(columnCount));
    arena_.resize(0);
    for (int c = 0; c < columnCount; ++c) {
        Cell& cell = cells_[size_t(c)];
        switch (statement.columnType(c)) {
        case SQLITE_NULL:
            cell.kind = Kind::Null;
            break;
        case SQLITE_INTEGER:
            cell.kind = Kind::Integer;
            cell.integer = statement.int64(c);
            break;
        case SQLITE_FLOAT:
            cell.kind = Kind::Real;
            cell.real = statement.real(c);
            break;
        default: {
            const bool isBlob = statement.columnType(c) == SQLITE_BLOB;
            cell.kind = isBlob ? Kind::Blob : Kind::Text;
            int size = 0;
            const char* data = nullptr;
            if (isBlob) {
                const QByteArray bytes = statement.blob(c);
                cell.offset = int(arena_.size());
                cell.size = int(bytes.size());
                arena_.append(bytes);
                break;
            }
            data = statement.rawText(c, &size);
            cell.offset = int(arena_.size());
            cell.size = size;
            arena_.append(data, size);
            break;
        }
        }
    }
}

Value RowCache::value(int column) const
{
    const Cell& cell = cells_[size_t(column)];
    switch (cell.kind) {
    case Kind::Null:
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
