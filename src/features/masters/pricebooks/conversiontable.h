#pragma once

#include <QByteArray>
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
    int tableRow = 0; ///< the row's number in the table, from 1
    /// Why the row cannot give codes (its classifications or keys cannot be read, or the
    /// classifications are reversed); empty for a row that can.
    QString fault;
};

/// The rows of a conversion table's cells (start key in cell 4, end key in 5, classifications
/// in 6 and 7, the code given last in 8 when present), checked once before an import: the
/// classifications must be numbers from 1 to 99, the last not below the first; `numericKeys`
/// asks for keys that are whole numbers too. A row that fails keeps its fault: the import
/// goes on as long as no line needs it. An empty table (one row of empty cells) has no rows.
std::vector<ConversionRow> ConversionRowsOf(const QList<QStringList>& cells, bool numericKeys);

/// The rows that cannot be used, one text each naming the settings file `settingsFile`, the
/// row's line in it, the line's text (text::messageExcerpt) and the fault; empty when every
/// row can be used.
QStringList ConversionTableFaults(
    const QList<QStringList>& cells, bool numericKeys, const QString& settingsFile);

/// Stops an import (nothing changed) when the data line `line` comes to a row that cannot be
/// used: throws PriceBookImportError naming the row, its fault and the line.
[[noreturn]] void RefuseFaultyRow(const ConversionRow& row, const QByteArray& line);

} // namespace rova::masters
