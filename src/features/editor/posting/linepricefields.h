#pragma once

namespace rova::db {
class DataSet;
}

#include "model/engine/linepricepair.h"

namespace rova::editor {

/// The current line's price pair (LinePricePair) written on a line cursor in edit: the
/// tax-included price first, then the unit price, whose validation computes the line's amounts
/// from both.
class LinePriceFields {
public:
    /// The unit price becomes `price`; the tax-included price follows.
    static void setPrice(db::DataSet& lines, double price, const model::LinePricePair& pair);
    /// The tax-included price becomes `taxIncluded`; the unit price follows.
    static void setTaxIncludedPrice(
        db::DataSet& lines, double taxIncluded, const model::LinePricePair& pair);
    /// An empty unit price, whose tax-included price is 0.
    static void clearPrice(db::DataSet& lines);
};

} // namespace rova::editor
