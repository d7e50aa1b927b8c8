#pragma once

#include "model/currency.h"

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::reports {

/// The numbers of one detail line that quantity and price items print, read as currency.
struct DetailLineFigures {
    model::Currency quantity; ///< `fMSu`
    model::Currency costQuantity; ///< `fGSu`
    model::Currency unitPrice; ///< `fMTan`
    model::Currency unitCost; ///< `fMGen`
    model::Currency masterPrice; ///< `fMasTan`
    model::Currency masterCost; ///< `fMasGen`
    model::Currency taxIncludedPrice; ///< `fSouTan`
    model::Currency listPrice; ///< `fTeiTan`
    QString unit; ///< `fTani`
};

/// The figures of the current row of a detail-line table (Q8MEISAI).
DetailLineFigures detailLineFiguresOf(const db::Table& lines);

} // namespace rova::reports
