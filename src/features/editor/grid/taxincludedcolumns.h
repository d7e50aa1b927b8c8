#pragma once

namespace rova::controls {
class RecordGrid;
}

namespace rova::editor {

/// Shows the detail grid's tax-included columns when prices include the tax: 税込単価
/// (fSouTan) right after 単価 (fMTan) and the read-only 税込金額 (fSouKin) right after 金額
/// (fKin), each at the end when its neighbour is last or missing, and only when the grid
/// lacks it; `shown` false removes both.
void ShowTaxIncludedColumns(controls::RecordGrid& grid, bool shown);

} // namespace rova::editor
