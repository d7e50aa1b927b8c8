/*
 * Shows one work item of an estimate on the detail page: it narrows the line table to that item's
 * lines and fills a WorkItemPanel with the item's name and totals. Item 0 is the top level and
 * takes its figures from the header row; any other item takes them from the line that refers to
 * it. While the panel is filled, the line data source is switched off and the item-code validation
 * is detached. ShowDetailHeader runs last because it reads the shown item number that ShowWorkItem
 * stores in the shared posting state.
 */
#include "features/editor/grid/workitemview.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatetables.h"
#include "platform/db/datasource.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"

namespace rova::editor {

namespace {

// Formats with the pattern "#,##0" (thousands groups, no decimals) and appends one blank, so
// 1234567 becomes "1,234,567 ".
QString withBlank(double value)
{
    return text::FormatFloat(QStringLiteral("#,##0"), value) + u' ';
}

// The estimate key of the current header row; together with a work item number it forms the key of
// the line and work item tables.
QString key(db::Table& header)
{
    return header.field(fld::fMisNo).asString();
}

/// Switches a data source off for a scope and on again on every way out.
class SourceOff {
public:
    // RAII guard: the source is disabled on construction and enabled again in the destructor, also
    // when an exception leaves the scope.
    explicit SourceOff(db::DataSource& source)
        : source_(source)
    {
        source_.setEnabled(false);
    }
    ~SourceOff() { source_.setEnabled(true); }
    // Copying is deleted so that exactly one destructor enables the source again.
    SourceOff(const SourceOff&) = delete;
    SourceOff& operator=(const SourceOff&) = delete;

private:
    db::DataSource& source_;
};

} // namespace

WorkItemView::WorkItemView(db::Table& lines, db::DataSource& lineSource, db::Table& workItems,
    db::Table& header, model::EstimateTables& tables, LinePostingState& state)
    : lines_(lines)
    , lineSource_(lineSource)
    , workItems_(workItems)
    , header_(header)
    , tables_(tables)
    , state_(state)
{
}

// The item number is stored in state_.shownWorkItem before anything else reads it, because
// ShowDetailHeader looks the item up by that stored number.
void WorkItemView::ShowWorkItem(int kouNo, WorkItemPanel& panel)
{
    // A line being edited is posted while it still belongs to the shown work item.
    lines_.checkBrowseMode();
    {
        // The validation handler of the item code field stays detached until the range is set and
        // the lines are counted, so moving between rows runs no code lookup.
        db::DetachHandlers detached(lines_.field(fld::fHinCD).events().onValidate);
        {
            // This inner scope ends before setRange, so the line source is on again when the table
            // is narrowed to the new item.
            SourceOff off(lineSource_);
            state_.shownWorkItem = kouNo;
            panel.kouNo = kouNo;
            if (kouNo != 0)
                fillFromReference(kouNo, panel);
            else
                fillFromHeader(panel);
        }
        // The start and end keys are equal, so only rows whose key is exactly (estimate, kouNo)
        // remain; item 0 therefore shows the top-level lines.
        lines_.setRange({key(header_), kouNo}, {key(header_), kouNo});
        // Counted while the validation is still detached; the count decides below whether a new
        // line starts at number 1.
        panel.lineCount = lines_.recordCount();
    }
    // Called after the handlers are attached again, with the item number stored in state_ above.
    ShowDetailHeader(panel);
    // An empty item sets the next line number to insert to 1.
    if (panel.lineCount == 0)
        state_.insertLineNo = 1;
}

void WorkItemView::fillFromReference(int kouNo, WorkItemPanel& panel)
{
    // The title is set before the lookup, so it changes even when no reference line exists, while
    // the name and amount labels keep their old text.
    panel.title = QStringLiteral("項目計");
    const auto reference = tables_.referenceLine(key(header_), kouNo);
    if (!reference)
        return;
    panel.name = reference->mei;
    // The amount and cost come as decimal text and are converted to double before formatting; the
    // tax-included and list prices are already numbers.
    panel.amount = withBlank(model::decimalTextValue(reference->mTan));
    panel.cost = withBlank(model::decimalTextValue(reference->mGen));
    panel.taxIncluded = withBlank(reference->souTan);
    panel.listPrice = withBlank(reference->teiTan);
}

void WorkItemView::fillFromHeader(WorkItemPanel& panel)
{
    panel.name = header_.field(fld::fKMei).asString();
    // The currency value is divided by 10000 before formatting: a stored 12,345,000,000 is shown
    // as "1,234,500 ".
    panel.amount = withBlank(header_.field(fld::fKin).asCurrency() / 10000.0);
    panel.cost = withBlank(header_.field(fld::fGenka).asCurrency() / 10000.0);
    panel.taxIncluded = withBlank(header_.field(fld::fSouKin).asFloat());
    // The list price is formatted directly, without the trailing blank that withBlank adds to the
    // other figures.
    panel.listPrice
        = text::FormatFloat(QStringLiteral("#,##0"), header_.field(fld::fTeiKin).asFloat());
    panel.title = QStringLiteral("合  計");
}

void WorkItemView::ShowDetailHeader(WorkItemPanel& panel)
{
    // If the shown item has no work item row, the panel's print labels keep their previous text.
    if (!workItems_.findKey({key(header_), state_.shownWorkItem}))
        return;
    // A nonzero print flag hides the header number and shows only the "no breakdown print" text.
    if (workItems_.field(fld::fPrtFlg).asInteger() != 0) {
        panel.printHeaderNoVisible = false;
        panel.detailHeader = QStringLiteral("内訳印刷しない");
        return;
    }
    panel.detailHeader = QStringLiteral("明細ﾍｯﾀﾞ：");
    panel.printHeaderNoVisible = true;
    const int pNo = workItems_.field(fld::fPNo).asInteger();
    // 0, 98 and 99 are shown as words; any other value is shown as its number, for example 5 gives
    // "5".
    panel.printHeaderNo = pNo == 0 ? QStringLiteral("自動")
        : pNo == 98                ? QStringLiteral("項目")
        : pNo == 99                ? QStringLiteral("明細")
                                   : QString::number(pNo);
    const int layout = workItems_.field(fld::fLayout).asInteger();
    // A nonzero layout is appended to the number: header 5 with layout 2 gives "5  ﾚｲｱｳﾄ：2".
    if (layout != 0)
        panel.printHeaderNo += QStringLiteral("  ﾚｲｱｳﾄ：") + QString::number(layout);
}

} // namespace rova::editor
