#pragma once

#include "formats/pricebookline.h"

/// The data files of the price book 建設物価: CSV or fixed-length lines. The first line of a
/// file chooses the layout and is not an article.
namespace rova::formats {

enum class KBLayout { CsvShort, CsvLong, FixedShort, FixedLong };

/// The layout the first line `firstLine` (its line break taken off) of a CSV or fixed-length
/// file chooses: CSV lines of fewer than 12 fields and fixed lines shorter than 61 bytes are
/// short, without name and specification.
KBLayout ChooseKBLayout(QByteArrayView firstLine, bool csv);

/// The article of one line (its line break taken off): the code, name, specification, unit
/// code text and price (hundredths in the file). Throws PriceBookLineError for a line whose
/// fields are missing or whose price is no decimal number.
PriceBookArticle DecodeKBLine(QByteArrayView line, KBLayout layout);

} // namespace rova::formats
