// The estimate editor's 見積書 items that work on the current line and the shown work item:
// line properties, item registration, the line's address, the detail header and layout of
// the work item, and the breakdown print flags.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/editorengineservices.h"
#include "documents/estimatedocument.h"
#include "features/editor/codes/itemregistrationdialog.h"
#include "features/editor/dialogs/linepropertiesdialog.h"
#include "features/editor/dialogs/printlayoutdialog.h"
#include "features/editor/editorengine.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/workitemnavigator.h"
#include "features/editor/materialguideaccess.h"
#include "model/engine/wholeestimate.h"
#include "platform/db/table.h"
#include "platform/os/shell.h"

#include <QTreeWidget>
#include <QUrl>

namespace rova::editor {

// The tree greys a work item whose breakdown print flag the engine sets.
void EstimateEditor::watchPrintFlags()
{
    engine_->services().setPrintFlagHandler(
        [this](int kouNo, int flag) { navigator_->markPrintFlag(kouNo, flag); });
}

bool EstimateEditor::canEditLineProperties() const
{
    return commandAllowed(QStringLiteral("MnMEdit"));
}

// MnMEditClick: the sheet names the shown work item; in compound-price edit mode its caption
// says so.
void EstimateEditor::editLineProperties()
{
    LinePropertiesDialog::editLine(
        document_, navigator_->panel().name, compoundEditMode(), this);
    host_.refreshCommands();
}

void EstimateEditor::registerItem()
{
    ItemRegistrationDialog::registerLine(
        document_,
        [this] {
            if (MaterialGuideAccess* guide = host_.materialGuide())
                guide->refreshItems();
        },
        this);
}

// MnURL1Click: the desktop opens the line's address.
void EstimateEditor::openLineUrl()
{
    const QString address = document_.lines().field(fld::fURL).asString().trimmed();
    if (!address.isEmpty())
        os::Shell::openUrl(QUrl::fromUserInput(address));
}

void EstimateEditor::chooseDetailHeader()
{
    if (host_.chooseDetailHeader(*this))
        navigator_->ShowDetailHeader();
}

void EstimateEditor::chooseDetailLayout()
{
    if (PrintLayoutDialog::chooseLayout(document_.workItems(), document_.key(),
            state_.shownWorkItem, navigator_->panel().name, this))
        navigator_->ShowDetailHeader();
}

// ---- breakdown print flags ----

void EstimateEditor::breakdownChosen(bool printed)
{
    EditorMenuState state;
    addBreakdownFacts(state);
    if (state.breakdownApplies && printed != state.breakdownPrinted)
        setBreakdownPrinted(printed);
}

// MnPrtYesClick: the work item and every work item below it.
void EstimateEditor::setBreakdownPrinted(bool printed)
{
    db::Table& workItems = document_.workItems();
    const int kouNo = state_.shownWorkItem;
    if (kouNo <= 0 || !workItems.findKey({document_.key(), kouNo}))
        return;
    const int flag = printed ? 0 : 1;
    workItems.edit();
    workItems.field(fld::fPrtFlg).setAsInteger(flag);
    workItems.post();
    navigator_->markPrintFlag(kouNo, flag);
    model::WholeEstimate(engine_->scope()).SetSubtreePrintFlag(kouNo, flag);
    workItems.refresh();
    navigator_->ShowDetailHeader();
}

// A1Click: every breakdown of the estimate is printed again.
void EstimateEditor::printAllBreakdowns()
{
    model::WholeEstimate(engine_->scope()).SetSubtreePrintFlag(0, 0);
    document_.workItems().refresh();
    if (state_.shownWorkItem != 0)
        navigator_->ShowDetailHeader();
}

} // namespace rova::editor
