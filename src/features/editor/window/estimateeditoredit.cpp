// The estimate editor's commands that work on the whole estimate or its lines rather than one
// field: the Edit menu with the line clipboard and the undo, the whole recalculation, the
// window's width, and what a page change or a line edit does to the undo.

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/amounts/recalcoptionsdialog.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/gridkeys.h"
#include "features/editor/grid/workitemnavigator.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/window/editcommands.h"
#include "features/editor/window/linecommands.h"
#include "platform/db/table.h"
#include "platform/ui/beep.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/guarded.h"

#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTreeWidgetItem>

namespace rova::editor {

namespace {

/// The input guide of the detail page in line mode.
constexpr int kDetailPageGuide = 38;

} // namespace

void EstimateEditor::makeEditCommands()
{
    lineCommands_ = std::make_unique<LineCommands>(document_, *engine_, detail_->grid(), state_,
        LineCommands::Hooks{
            [this](int kouNo, int gyoNo) {
                navigator_->showWorkItemAt(kouNo, gyoNo);
                if (shownPage_ == Page::MaterialTotals) // 元に戻す of the price change
                    totals_->runAgain();
            },
            [this] { navigator_->RebuildWorkItemTree(); },
            [this] { return this; },
        });
    editCommands_
        = std::make_unique<EditCommands>(*this, document_, detail_->grid(), *lineCommands_,
            EditCommands::Hooks{
                [this] { return detailPageShown(); },
                [this] { return tableInput(); },
            });
    keys_->setLineDeletion([this] { lineCommands_->DeleteSelectedLines(true); });
    connect(&document_.lineSource(), &db::DataSource::stateChanged, this,
        ui::guard([this] { lineStateChanged(); }));
}

// ---- the pages ----

// Every way of changing the page (a tab, F10 to F12, a command or the tree showing a page) ends
// here. A page whose input is refused is shown again, with the message of the refusal; the
// frame's buttons follow the page shown (the hierarchy works on the detail page only).
void EstimateEditor::pageChanged()
{
    if (returningToPage_)
        return;
    const Page left = shownPage_;
    // The undo of the page left goes; a change leaving it makes (the cover's tax settings
    // settled as the header is posted) keeps its own.
    document_.forgetUndoSnapshot();
    try {
        leavePage(left);
    } catch (...) {
        const QScopedValueRollback returning(returningToPage_, true);
        pages_->setCurrentIndex(int(left));
        throw;
    }
    shownPage_ = shownPage();
    pageShown();
    if (shownPage_ == Page::MaterialTotals)
        totals_->pageShown();
    host_.refreshCommands();
}

// PgcMisChanging: the cover page's input and the line being edited go into the estimate.
void EstimateEditor::leavePage(Page page)
{
    if (page == Page::Cover) {
        state_.stayColumn = 0;
        postHeaderInput();
    } else if (page == Page::Details) {
        document_.lines().checkBrowseMode();
    }
}

void EstimateEditor::postHeaderInput()
{
    document_.header().checkBrowseMode();
}

// The detail page also names the tree's top after the construction name the cover page may
// have changed.
void EstimateEditor::pageShown()
{
    if (!detailPageShown())
        return;
    detail_->grid().selectedRows().clear();
    // The keys go to the lines, as the input guide says.
    detail_->grid().setFocus(Qt::OtherFocusReason);
    keys_->showInputGuide(kDetailPageGuide);
    const db::Table& header = document_.header();
    QString name = header.field(fld::fKMei).asString();
    if (name.isEmpty())
        name = header.field(fld::fMisNo2).asString();
    QTreeWidgetItem* top = navigator_->treeNodeOf(0);
    if (top && !name.isEmpty())
        top->setText(0, name);
}

void EstimateEditor::lineStateChanged()
{
    if (document_.lines().isEditing())
        document_.forgetUndoSnapshot();
}

// ---- 再計算 ----

void EstimateEditor::K11Click(RecalcCaller caller)
{
    postHeaderInput();
    int option = 0;
    if (caller == RecalcCaller::Menu) {
        ui::Beep::sound();
        const std::optional<int> chosen = RecalcOptionsDialog::askRecalcOption(this);
        if (!chosen)
            return;
        option = *chosen;
    }
    const auto recalc = [&] {
        if (caller == RecalcCaller::TaxModeBox)
            return RecalcWorkItem(0, model::TaxMode::Computed, option);
        return RecalcWholeEstimate(option);
    };
    // A window behind the active one takes no undo step: its undo would be forgotten as soon
    // as it became active, and its snapshot would take the place of the active estimate's.
    if (caller == RecalcCaller::SettingsBehind)
        keepingLine(recalc);
    else
        asUndoStep(recalc);
}

bool EstimateEditor::asUndoStep(const std::function<bool()>& change)
{
    return keepingLine([&] { return document_.changeAsUndoStep(change); });
}

bool EstimateEditor::keepingLine(const std::function<bool()>& change)
{
    const ui::BusyCursor busy;
    const bool onDetails = detailPageShown();
    const int lineNo = onDetails ? lineCommands_->currentLineNo() : 0;
    const bool changed = change();
    if (onDetails)
        document_.lines().findKey({key(), state_.shownWorkItem, lineNo});
    return changed;
}

// ---- the window ----

bool EstimateEditor::canWidenToFrame() const
{
    return parentWidget() && parentWidget()->parentWidget();
}

void EstimateEditor::widenToFrame()
{
    QWidget* frame = parentWidget();
    QWidget* client = frame ? frame->parentWidget() : nullptr;
    if (!client || frame->isMaximized())
        return;
    frame->setGeometry(0, frame->y(), client->width(), frame->height());
}

} // namespace rova::editor
