/*
 * Registers a filtered rule in the table file's shared rule list under the RowRule's own address,
 * which the destructor uses to remove it again.
 */
#include "platform/db/rowrule.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

namespace rova::db {

RowRule::RowRule(const Table& table, const QString& fieldName, const Value& value,
    std::function<void(Table& row)> rule)
    : store_(table.openStore())
{
    const Field& field = table.field(fieldName);
    store_->rowRules().add(this,
        [index = field.index(), stored = field.toStored(value), rule = std::move(rule)](
            Table& posting) {
            // The filter value is converted to its stored form once, at construction, and then
            // compared with the posting cursor's field value on every post.
            if (posting.fieldValue(index) == stored)
                rule(posting);
        });
}

RowRule::~RowRule()
{
    store_->rowRules().remove(this);
}

} // namespace rova::db
