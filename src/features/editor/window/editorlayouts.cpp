// The detail grid's layouts as the estimate editor switches them: the user patterns of
// 明細表示切換, 複合単価一括修正 (the compound-price input layout 4), the column titles of
// compound display and the list-price total that follows the columns.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/grid/detailgrid.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/taxincludedcolumns.h"
#include "features/editor/window/editormenus.h"
#include "formats/columnlayoutfiles.h"
#include "model/gridlayoutno.h"
#include "model/taxmode.h"
#include "platform/db/table.h"

#include <QAction>
#include <QScopeGuard>

namespace rova::editor {

namespace {

/// The default layout file of `layoutNo` in the work folder; empty when there is none.
QString defaultLayoutFile(const documents::EstimateDocument& document, int layoutNo)
{
    return formats::ColumnLayoutFiles::find(
        document.workFolder(), model::GridLayoutNo(layoutNo));
}

} // namespace

// MnPat0Click: the columns shown so far are kept under their layout; a user pattern used for
// the first time comes from its default file. Prices that include the tax always show the
// tax-included columns.
void EstimateEditor::patternChosen(int n)
{
    if (n == switches_.pattern)
        return;
    document_.storeGridColumns();
    switches_.pattern = n;
    const int layoutNo = n == 0 ? model::glEstimate : model::glUser1 + n - 1;
    if (n > 0)
        grid_->loadLayoutFileOnce(layoutNo, defaultLayoutFile(document_, layoutNo));
    ApplyGridLayout(layoutNo);
    const auto taxMode = model::TaxMode(document_.header().field(fld::fZSyori).asInteger());
    if (taxMode == model::TaxMode::Included) {
        ShowTaxIncludedColumns(detail_->grid(), true);
        ShowListPriceTotal();
    }
}

bool EstimateEditor::compoundEditMode() const
{
    return switches_.compoundEdit;
}

// MnFuEditClick: the columns are kept under the layout shown so far, then the compound-price
// input layout (its default file the first time) or the layout the window showed before the
// mode. The frame's button, which a click checks before the switch runs, shows the mode the
// window is in also when the switch is refused.
void EstimateEditor::switchCompoundEdit()
{
    const auto buttonShowsMode = qScopeGuard([this] {
        host_.setCommandChecked(QStringLiteral("SpFuEdit"), switches_.compoundEdit);
    });
    document_.storeGridColumns();
    switches_.compoundEdit = !switches_.compoundEdit;
    const bool on = switches_.compoundEdit;
    db::Table& formulas = document_.dataModule().TblFuk();
    if (!formulas.active())
        formulas.open();
    if (on)
        grid_->loadLayoutFileOnce(
            model::glCompoundInput, defaultLayoutFile(document_, model::glCompoundInput));
    ApplyGridLayout(CurrentLayoutNo());
    MarkCompoundTitles();
    if (tableInput())
        enterCodeColumn();
}

// A user pattern's item shows its name from the settings.
void EstimateEditor::namePattern(int n, const QString& name)
{
    menus_->action(QStringLiteral("MnPat%1").arg(n)).setText(name + QStringLiteral("(&%1)").arg(n));
}

void EstimateEditor::MarkCompoundTitles()
{
    grid_->MarkCompoundTitles(switches_.compoundPrices);
}

void EstimateEditor::ShowListPriceTotal()
{
    detail_->setListPriceShown(grid_->columnOf(QString::fromLatin1(fld::fTeiKin)) >= 0);
}

} // namespace rova::editor
