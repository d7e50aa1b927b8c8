/*
 * Maps a column number of the material totals grid to the kind of figure it shows, by a switch
 * over the TotalsColumn values.
 */
#include "model/totalscolumnfigures.h"

#include "model/totalsgrid.h"

namespace rova::model {

FigureKind totalsColumnFigure(int column)
{
    switch (column) {
    case TotalsQuantity:
    case TotalsCostQuantity:
        return FigureKind::Quantity;
    case TotalsUnitPrice:
    case TotalsUnitCost:
    case TotalsMasterPrice:
    case TotalsMasterCost:
    case TotalsListPrice:
        return FigureKind::Price;
    case TotalsAmount:
    case TotalsCostAmount:
    case TotalsProfit:
    case TotalsListAmount:
        return FigureKind::Amount;
    case TotalsLabour:
        return FigureKind::LabourHours;
    // Besides codes, names, unit and part numbers, this takes TotalsProfitRate and any number
    // outside 0 to 19, negative ones included.
    default:
        return FigureKind::None;
    }
}

} // namespace rova::model
