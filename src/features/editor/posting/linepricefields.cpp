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

void writePair(db::DataSet& lines, double price, double taxIncluded)
{
    lines.field(fld::fSouTan).setAsFloat(taxIncluded);
    lines.field(fld::fMTan).setAsString(model::decimalText(price));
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
