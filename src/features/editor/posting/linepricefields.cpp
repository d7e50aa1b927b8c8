#include "features/editor/posting/linepricefields.h"
#include "model/schema/fieldnames.h"

#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace rova::editor {

namespace {

int lineKindOf(const db::DataSet& lines)
{
    return lines.field(fld::fGyoKu).asInteger();
}

// The price is offered to its field first: one the field refuses (a number it cannot hold
// whole) leaves both as they were.
void writePair(db::DataSet& lines, double price, double taxIncluded)
{
    const QString priceText = model::decimalText(price);
    db::Field& priceField = lines.field(fld::fMTan);
    priceField.checkAssignable(priceText);
    lines.field(fld::fSouTan).setAsFloat(taxIncluded);
    priceField.setAsString(priceText);
}

} // namespace

void LinePriceFields::setPrice(db::DataSet& lines, double price, const model::LinePricePair& pair)
{
    writePair(lines, price, pair.taxIncludedOf(price, lineKindOf(lines)));
}

void LinePriceFields::setTaxIncludedPrice(
    db::DataSet& lines, double taxIncluded, const model::LinePricePair& pair)
{
    writePair(lines, pair.priceOf(taxIncluded, lineKindOf(lines)), taxIncluded);
}

void LinePriceFields::clearPrice(db::DataSet& lines)
{
    lines.field(fld::fSouTan).setAsFloat(0);
    lines.field(fld::fMTan).clear();
}

} // namespace rova::editor
