#include "features/editor/posting/typedlineprices.h"
#include "model/schema/fieldnames.h"

#include "platform/db/field.h"

namespace rova::editor {

namespace {

QString keyOf(const db::Field& field)
{
    return field.fieldName().toUpper();
}

bool isLinePrice(const db::Field& field)
{
    for (const char* price : {fld::fMTan, fld::fMGen, fld::fTeiTan})
        if (field.fieldName().compare(QLatin1String(price), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void TypedLinePrices::noteTyped(const db::Field& field)
{
    if (isLinePrice(field))
        typed_[keyOf(field)] = field.asString();
}

bool TypedLinePrices::isTyped(const db::Field& field) const
{
    const auto typed = typed_.find(keyOf(field));
    return typed != typed_.end() && typed->second == field.asString();
}

} // namespace rova::editor
