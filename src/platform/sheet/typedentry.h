#pragma once

#include "platform/sheet/cellstyle.h"

#include <QString>

namespace rova::sheet {

/// What a spreadsheet program makes of a text typed into a cell, for the exports whose cells
/// were handed over as texts: a text that reads as a number becomes that number, with the
/// number format that shows it as it was typed ("12,345" grouped, "1,234.5000" with four
/// decimals, ".25" without a leading zero, "990" plain); any other text stays text, so
/// "001", "1-2", "1e5", " 12" and texts of more than 15 significant digits keep their look.
struct TypedEntry {
    CellValue value; ///< empty for an empty text
    QString numberFormat; ///< empty: the cell keeps its format
};

TypedEntry typedEntryOf(const QString& text);

} // namespace rova::sheet
