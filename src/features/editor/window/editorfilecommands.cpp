// The estimate editor's file commands that need the window: the conversion's work-item
// check and the window of a carried-over invoice.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "features/editor/cover/coverpage.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

namespace rova::editor {

namespace {

/// The older formats and the sibling products number work items up to 199.
constexpr int kFirstWorkItemNotConverted = 200;

const QString kConversionRefused = QStringLiteral(
    "この見積書は工事項目ｺｰﾄﾞに199より大きい番号を使用しています。\n\r"
    "他の見積書に変換するには1～199の工事項目ｺｰﾄﾞを使用してください。");

int highestWorkItem(documents::EstimateDocument& document)
{
    db::Table workItems(document.dataModule().workSession());
    documents::OpenWorkTable(workItems, model::schema::kWorkItemsTable);
    workItems.setRange({document.key()}, {document.key()});
    workItems.last();
    return workItems.isEmpty() ? 0 : workItems.field(fld::fKouNo).asInteger();
}

} // namespace

// N11Click: the header is posted first; estimates numbering work items from 200 on are not
// converted.
bool EstimateEditor::mayConvert()
{
    document_.commitPendingEdits();
    if (document_.header().isEditing())
        document_.header().post();
    if (highestWorkItem(document_) < kFirstWorkItemNotConverted)
        return true;
    ui::Messages::warning(kConversionRefused);
    return false;
}

// The recalculation the opening runs: in the estimate's tax mode, compound prices kept, no
// undo snapshot.
void EstimateEditor::recalculateAsOpened()
{
    RecalcWholeEstimate(0);
    document_.forgetUndoSnapshot();
    positionOnEstimate();
}

void EstimateEditor::showCarriedOver()
{
    for (db::Table* table : {&document_.header(), &document_.workItems(), &document_.lines()})
        table->refresh();
    positionOnEstimate();
    recalculateAsOpened();
    FillTreeAndShowTop();
    cover_->showHeaderDates();
}

} // namespace rova::editor
