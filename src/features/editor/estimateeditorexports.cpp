// The estimate editor's part in its print and export commands: when they may run, the totals
// check some of them run first, and what the purchase-order and material-totals text exports
// take from the material totals page.

#include "features/editor/estimateeditor.h"

#include "documents/estimatedocument.h"

#include "features/editor/materialtotalsgrid.h"
#include "features/editor/materialtotalspage.h"

namespace rova::editor {

// 発注書ﾃｷｽﾄ出力 needs the material totals page with a supplier chosen, 材料集計表ﾃｷｽﾄ出力 the
// page.
bool EstimateEditor::fileCommandAllowed(EditorHost::FileCommand command) const
{
    switch (command) {
    case EditorHost::FileCommand::PurchaseOrderExport:
        return purchaseOrderPrintable();
    case EditorHost::FileCommand::MaterialTotalsExport:
        return materialTotalsShown();
    default:
        return true;
    }
}

// 印刷 and 見積書ﾃｷｽﾄ出力 stop while the totals disagree with the lines (the check has said so).
// The text export posts pending edits first, so the check sees what the export will write.
bool EstimateEditor::stoppedByTotalsCheck(EditorHost::FileCommand command)
{
    switch (command) {
    case EditorHost::FileCommand::TextExport:
        document_.commitPendingEdits();
        return CheckTotalsConsistency();
    case EditorHost::FileCommand::Print:
        return CheckTotalsConsistency();
    default:
        return false;
    }
}

QString EstimateEditor::materialTotalsHeading() const
{
    return totals_->heading();
}

QList<int> EstimateEditor::materialTotalsColumnWidths() const
{
    return totals_->grid().columnWidths();
}

} // namespace rova::editor
