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

/// How many fields the first line of a CSV file has: every article line must have as many.
int KBCsvFieldCount(QByteArrayView firstLine);

/// The article of one line (its line break taken off): the code, name, specification, unit
/// code text and price (hundredths in the file). A CSV line is split on commas only and must
/// have `csvFields` fields, the first line's count. Throws PriceBookLineError for a line whose
/// fields are missing or more, or whose price is no decimal number.
PriceBookArticle DecodeKBLine(QByteArrayView line, KBLayout layout, int csvFields);

} // namespace rova::formats
