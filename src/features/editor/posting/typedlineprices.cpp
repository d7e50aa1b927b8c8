/*
 * Keeps, per price field, the text the user typed, and drops it whenever any value is stored into
 * that field through the onChange handlers that watch installs.
 */
#include "features/editor/posting/typedlineprices.h"
#include "model/schema/fieldnames.h"

#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

constexpr const char* kLinePrices[] = {fld::fMTan, fld::fMGen, fld::fTeiTan};

bool isLinePrice(const db::Field& field)
{
    // Field names compare without case, as keyOf keys the map by the name in capitals.
    for (const char* price : kLinePrices)
        if (field.fieldName().compare(QLatin1String(price), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString TypedLinePrices::keyOf(const db::Field& field)
{
    return field.fieldName().toUpper();
}

void TypedLinePrices::watch(db::Table& lines)
{
    for (const char* price : kLinePrices)
        lines.field(price).events().onChange = [this](db::Field& field) { priceStored(field); };
}

void TypedLinePrices::unwatch(db::Table& lines)
{
    for (const char* price : kLinePrices)
        lines.field(price).events().onChange = nullptr;
}

void TypedLinePrices::noteTyped(const db::Field& field)
{
    if (isLinePrice(field))
        typed_[keyOf(field)] = field.asString();
}

bool TypedLinePrices::isTyped(const db::Field& field) const
{
    const auto typed = typed_.find(keyOf(field));
    // The comparison is of text, and any later store into the field has already erased the entry
    // through priceStored.
    return typed != typed_.end() && typed->second == field.asString();
}

} // namespace rova::editor
