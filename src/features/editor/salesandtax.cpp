/*
 * Computes an estimate's sales and tax: taxFiguresOfHeader reads the figures from the header
 * table's current row, and salesAndTaxOf splits them by tax mode.
 */
#include "features/editor/salesandtax.h"
#include "model/schema/fieldnames.h"

#include "model/engine/decimaltext.h"
#include "platform/db/table.h"

namespace rova::editor {

SalesAndTax salesAndTaxOf(const TaxFigures& f)
{
    // A rounding setting of 0 is used as mode 1.
    const model::RoundingMode rounding
        = model::RoundingMode(f.taxRounding == 0 ? 1 : f.taxRounding);
    switch (f.taxMode) {
    case 1: {
        // Tax on the amount: 10000 at 10 gives roundWhole of 1000.0, so sales 10000, tax 1000 and
        // tax-included 11000.
        const double tax = model::roundWhole(rounding, f.amount * f.taxRate / 100.0);
        return {f.amount, tax, f.amount + tax};
    }
    case 2:
        // The amount already holds the tax of the tax lines: amount 11000 with 1000 of line tax
        // gives sales 10000 and tax-included 11000.
        return {f.amount - f.taxOfLines, f.taxOfLines, f.amount};
    case 3: {
        // The pre-tax part is rounded from the tax-included sum and the tax is what remains, so
        // sales plus tax equals fSouKin exactly: 11000 at 10 gives 11000*100/110 = 10000 and a tax
        // of 1000.
        const double tax = f.taxIncluded
            - model::roundWhole(rounding, f.taxIncluded * 100.0 / (f.taxRate + 100.0));
        return {f.taxIncluded - tax, tax, f.taxIncluded};
    }
    default:
        // Any other mode gives zero sales and tax and leaves taxIncluded empty.
        return {};
    }
}

TaxFigures taxFiguresOfHeader(db::Table& header)
{
    TaxFigures f;
    f.taxMode = header.field(fld::fZSyori).asInteger();
    f.amount = header.field(fld::fKin).asFloat();
    f.taxOfLines = header.field(fld::fZei).asFloat();
    f.taxIncluded = header.field(fld::fSouKin).asFloat();
    f.taxRate = header.field(fld::fZRitsu).asInteger();
    f.taxRounding = header.field(fld::fZHasu).asInteger();
    return f;
}

} // namespace rova::editor
