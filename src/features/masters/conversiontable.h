#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace rova::masters {

class ItemCodeAllocator;

/// A row of a price-book import's conversion table: the keys from `start` to `end` (both
/// included, compared as the import's keys are) go to the classifications `first` to `last`.
struct ConversionRow {
    QString start;
    QString end;
    int first = 0;
    int last = 0;
    int lastGiven = 0; ///< the code this row gave last in this import (積算資料's resume point)
};

/// The rows of a conversion table's cells (start key in cell 4, end key in 5, classifications
/// in 6 and 7, the code given last in 8 when present), checked once before an import: the
/// classifications must be numbers from 1 to 99, the last not below the first; `numericKeys`
/// asks for keys that are whole numbers too. An empty table (one row of empty cells) has no
/// rows. Throws PriceBookImportError naming the row and the fault.
std::vector<ConversionRow> ConversionRowsOf(const QList<QStringList>& cells, bool numericKeys);

} // namespace rova::masters
