// The estimate editor's part in the purchase-order and material-totals text exports: when
// their commands may run and what they take from the material totals page.

#include "features/editor/window/estimateeditor.h"

#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"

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

QString EstimateEditor::materialTotalsHeading() const
{
    return totals_->heading();
}

QList<int> EstimateEditor::materialTotalsColumnWidths() const
{
    return totals_->grid().columnWidths();
}

} // namespace rova::editor
