// The amount setting's trial: 試算 and 新規見積書 run the amount setting on a copy of the
// estimate; the copy is previewed beside the estimate or becomes a new untitled estimate,
// and goes whichever way the trial ends.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "documents/editorengineservices.h"
#include "documents/estimatedocument.h"
#include "features/editor/amounts/amountpreviewwindow.h"
#include "features/editor/amounts/amountsettingdialog.h"
#include "features/editor/amounts/amounttrialcopy.h"
#include "features/editor/editorengine.h"
#include "model/engine/estimatecontext.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/modalrunner.h"

namespace rova::editor {

namespace {

/// The construction name, else the estimate number.
QString rootText(db::Table& header)
{
    const QString name = header.field(fld::fKMei).asString();
    return name.trimmed().isEmpty() ? header.field(fld::fMisNo2).asString() : name;
}

} // namespace

// The ratio comes from the estimate, the rescaling runs on the copy; the preview's 確定 asks
// the dialog to run its OK, a new estimate closes it.
std::optional<bool> EstimateEditor::runAmountTrial(AmountSettingDialog& dialog, bool newEstimate)
{
    document_.clearLineClipboardFilled();
    document_.commitPendingEdits();
    if (document_.header().isEditing())
        document_.header().post();
    AmountRescale onEstimate(engine_->scope(), dialog.options());
    const AmountRatio ratio = onEstimate.ratio(dialog.workItem(), dialog.target());
    if (!dialog.usable(ratio))
        return std::nullopt;
    db::Session& session = document_.dataModule().workSession();
    std::optional<ui::BusyCursor> busy(std::in_place);
    const AmountTrialCopy copy(session, document_.workFolder(), key());
    model::EstimateContext context = engine_->context();
    context.misNo = AmountTrialCopy::key();
    AmountRescale onCopy({engine_->tables(), engine_->services(), context}, dialog.options());
    onCopy.setAdjustmentLine(dialog.adjustmentLine());
    onCopy.apply(dialog.workItem(), ratio.ratio, dialog.target());
    dialog.setAdjustmentLine(onCopy.adjustmentLine());
    busy.reset();
    if (newEstimate) {
        host_.openRowsAsNewEstimate(*this, AmountTrialCopy::key());
        return false;
    }
    AmountPreviewWindow preview(
        {engine_->tables(), session, key(), AmountTrialCopy::key(), rootText(document_.header()),
            engine_->services()},
        dialog.measure() == AmountMeasure::Cost, dialog.workItem(), &dialog);
    if (ui::ModalRunner::run(preview) != QDialog::Accepted)
        return std::nullopt;
    return true;
}

} // namespace rova::editor
