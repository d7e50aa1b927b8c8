#include "platform/db/rangereader.h"

#include "platform/db/statement.h"
#include "platform/db/tablestore.h"

#include <sqlite3.h>

namespace rova::db {

RangeReader::RangeReader(
    std::shared_ptr<TableStore> store, const QString& sql, const std::vector<Value>& params)
    : store_(std::move(store))
    , select_(std::make_unique<Statement>(store_->handle(), sql))
{
    for (size_t i = 0; i < params.size(); ++i)
        select_->bind(int(i), params[i]);
}

RangeReader::~RangeReader() = default;
RangeReader::RangeReader(RangeReader&&) noexcept = default;
RangeReader& RangeReader::operator=(RangeReader&&) noexcept = default;

bool RangeReader::next()
{
    if (!select_->step()) {
        values_.clear();
        store_->noticeExternalChanges();
        return false;
    }
    const int columns = sqlite3_column_count(select_->handle());
    values_.resize(size_t(columns));
    for (int i = 0; i < columns; ++i)
        values_[size_t(i)] = select_->value(i);
    return true;
}

} // namespace rova::db
