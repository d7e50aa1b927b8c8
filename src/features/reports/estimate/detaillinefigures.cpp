/*
 * Copies the current row of a detail-line table into a DetailLineFigures. Each numeric field is
 * read as a scaled currency value and the unit as text; the cursor is left where it stands.
 */
#include "features/reports/estimate/detaillinefigures.h"

#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

model::Currency currencyOf(const db::Table& lines, const char* field)
{
    // The scaled value is wrapped directly, with no pass through a double.
    return model::Currency::fromScaled(lines.field(field).asCurrency());
}

} // namespace

DetailLineFigures detailLineFiguresOf(const db::Table& lines)
{
    DetailLineFigures figures;
    figures.quantity = currencyOf(lines, fld::fMSu);
    figures.costQuantity = currencyOf(lines, fld::fGSu);
    figures.unitPrice = currencyOf(lines, fld::fMTan);
    figures.unitCost = currencyOf(lines, fld::fMGen);
    figures.masterPrice = currencyOf(lines, fld::fMasTan);
    figures.masterCost = currencyOf(lines, fld::fMasGen);
    figures.taxIncludedPrice = currencyOf(lines, fld::fSouTan);
    figures.listPrice = currencyOf(lines, fld::fTeiTan);
    figures.unit = lines.field(fld::fTani).asString();
    return figures;
}

} // namespace rova::reports
