/*
 * Hooks a text-field rule into the shared store of a table's file for as long as this object
 * lives, keyed by `this`, so that the destructor removes exactly this rule. The store pointer
 * keeps the file's connection open meanwhile.
 */
#include "platform/db/overlongtextrule.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

#include <algorithm>
#include <vector>

namespace rova::db {

OverlongTextRule::OverlongTextRule(const Table& table, const QStringList& fieldNames,
    std::function<void(const Field& field, const QString& text)> rule)
    : store_(table.openStore())
{
    // Names resolve to field indexes once, here; each call then only searches the indexes.
    std::vector<int> fields;
    for (const QString& name : fieldNames)
        fields.push_back(table.field(name).index());
    store_->overlongTextRules().add(this,
        [fields = std::move(fields), rule = std::move(rule)](
            const Field& field, const QString& text) {
            if (std::ranges::find(fields, field.index()) != fields.end())
                rule(field, text);
        });
}

OverlongTextRule::~OverlongTextRule()
{
    store_->overlongTextRules().remove(this);
}

} // namespace rova::db
