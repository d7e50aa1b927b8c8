#pragma once

#include "platform/sheet/worksheet.h"

#include <deque>

namespace rova::sheet {

/// A buffered workbook: its sheets in order. `XlsxFile` writes it out.
class Workbook {
public:
    /// A new workbook of one sheet ("Sheet1").
    Workbook();

    /// Adds a sheet after the last one ("Sheet<n>") and returns it.
    Worksheet& addSheet();
    int sheetCount() const { return int(sheets_.size()); }
    Worksheet& sheet(int index) { return sheets_.at(std::size_t(index)); }
    const Worksheet& sheet(int index) const { return sheets_.at(std::size_t(index)); }
    Worksheet& lastSheet() { return sheets_.back(); }

private:
    std::deque<Worksheet> sheets_; ///< a deque keeps references to earlier sheets valid
};

} // namespace rova::sheet
