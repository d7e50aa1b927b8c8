#pragma once

#include "model/engine/linerow.h"
#include "model/engine/rowfields.h"

#include <array>

namespace rova::model {

/// The engine's fields of a detail line (LineRow) in the rows of a line table: the line
/// table and its clipboard, whose fields lie where the definition says, resolved once.
class LineRowFields {
public:
    explicit LineRowFields(const db::TableDef& def);

    /// The line the cursor shows (the row being edited, in edit).
    LineRow read(const db::Table& t) const;
    /// Writes the key fields (estimate, work item, line number) of `row`.
    static void writeKey(db::Table& t, const LineRow& row);
    /// Writes the engine's fields of `row`: all of them, or those that differ from the row's.
    void write(db::Table& t, const LineRow& row, rowfields::Write mode) const;

private:
    rowfields::RowLayout<LineRow> fields_;
    std::array<int, 5> factors_;
    std::array<int, 14> amounts_;
};

} // namespace rova::model
