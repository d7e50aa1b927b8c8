#pragma once

#include "features/export/totals/totalsexportdialog.h"

class QWidget;

namespace rova::editor {
class EstimateEditor;
}

namespace rova::shell {

/// What the purchase-order and material-totals exports take from `editor`: the estimate's key
/// and number, the cover texts, the rows of the material totals grid as shown, its column
/// widths and the heading of the work item the totals are for.
exports::TotalsExportSource totalsExportSource(editor::EstimateEditor& editor);

/// 発注書ﾃｷｽﾄ出力(&H)... and 材料集計表ﾃｷｽﾄ出力(&Z)...: the export dialog over `editor`'s
/// material totals; `userFolder` the program's per-user folder.
void showTotalsExport(editor::EstimateEditor& editor, exports::TotalsExport which,
    const QString& userFolder, QWidget* owner);

} // namespace rova::shell
