#include "platform/db/rowrule.h"

#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

namespace rova::db {

RowRule::RowRule(const Table& table, const QString& fieldName, const Value& value,
    std::function<void(Table& row)> rule)
    : store_(table.sharedStore())
{
    if (!store_)
        throw DatabaseError(
            QStringLiteral("テーブル '%1' は開いていません").arg(table.tableName()));
    const Field& field = table.field(fieldName);
    store_->addRowRule(this,
        [index = field.index(), stored = field.toStored(value), rule = std::move(rule)](
            Table& posting) {
            if (posting.fieldValue(index) == stored)
                rule(posting);
        });
}

RowRule::~RowRule()
{
    store_->removeRowRule(this);
}

} // namespace rova::db
