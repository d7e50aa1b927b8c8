#pragma once

#include <QByteArray>

#include <map>

namespace rova::test {

/// The row heights a written worksheet part gives a spreadsheet program: the height a row
/// element carries, and the sheet's default for every other row.
struct WrittenRowHeights {
    double sheetDefault = 0; ///< `defaultRowHeight` of the sheet's format; 0 when none is given
    std::map<int, double> own; ///< the `ht` of each row element that has one, by 1-based row

    /// The height row `row` prints at.
    double of(int row) const;
};

/// Reads the row heights of the worksheet part `sheetXml` ("xl/worksheets/sheet1.xml").
WrittenRowHeights writtenRowHeights(const QByteArray& sheetXml);

} // namespace rova::test
