// The estimate window's menus: its commands' work by id, the table that places them in the
// ﾌｧｲﾙ, 編集 and 見積書 menus and the popups, and what runs after each command.

#include "features/editor/window/estimateeditor.h"

#include <QTreeWidget>

#include "controls/recordgrid.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/window/editcommands.h"
#include "features/editor/window/editormenus.h"

namespace rova::editor {

// The menus run every command by id from one map merged from the file, estimate, edit and range
// tables, whose ids do not overlap. rangeHandlers dereferences rangeCommands_ at once, so
// makeRangeCommands must have run before this.
void EstimateEditor::makeMenus()
{
    EditorActions actions = fileActions();
    for (EditorActions part : {estimateActions(), editActions(), rangeHandlers()})
        actions.merge(part);
    // EditorMenus reads a fresh menuState snapshot whenever it needs one, and its last hook has
    // the frame refresh its commands.
    menus_ = new EditorMenus(
        *this, [this] { return menuState(); }, actions, [this] { host_.refreshCommands(); });
    // Popups open on the detail grid, on the cover page's data-aware boxes and on the detail tree.
    menus_->openPopupsOn(detail_->grid(), dataAwareBoxes(*cover_), detail_->tree());
}

// Every file item except Close1 goes to the host through runFileCommand with its own FileCommand.
// Close1 closes this window directly.
EditorActions EstimateEditor::fileActions()
{
    using Command = EditorHost::FileCommand;
    EditorActions actions;
    for (const auto& [id, command] :
        {std::pair{"New1", Command::New}, {"Open1", Command::Open}, {"Open2", Command::OpenList},
            {"Save1", Command::Save}, {"SaveAs1", Command::SaveAs}, {"N11", Command::Convert},
            {"N15", Command::ExtractReports}, {"MnExp", Command::TextExport},
            {"MnInpMei", Command::LineImport}, {"N16", Command::ExcelExport},
            {"MnExp2", Command::PurchaseOrderExport}, {"MnExp3", Command::MaterialTotalsExport},
            {"Print1", Command::PrinterSetup}, {"PrintSetup1", Command::Print},
            {"Send1", Command::Mail}, {"Exit1", Command::Exit}, {"MnCopy2", Command::Duplicate}})
        // A copy in the capture: clang 14 cannot capture a structured binding.
        actions[QString::fromLatin1(id)] = [this, command = command] { runFileCommand(command); };
    actions[QStringLiteral("Close1")] = [this] { closeWindow(); };
    return actions;
}

EditorActions EstimateEditor::estimateActions()
{
    // K2, K3 and K5 show pages 0, 1 and 2. MnMEdit and MnPEdit2 both run the same line-property
    // edit.
    EditorActions actions{
        {"K2", [this] { showPageFromMenu(0); }},
        {"K3", [this] { showPageFromMenu(1); }},
        {"K5", [this] { showPageFromMenu(2); }},
        {"K6", [this] { K6Click(); }},
        {"MnYokoMax", [this] { widenToFrame(); }},
        {"MnUeKai", [this] { goUpOneLevel(); }},
        {"MnSitaKai", [this] { goDownOneLevel(); }},
        {"K11", [this] { K11Click(RecalcCaller::Menu); }},
        {"MnDEdit", [this] { switchTableInput(); }},
        {"MnMEdit", [this] { editLineProperties(); }},
        {"MnPEdit2", [this] { editLineProperties(); }},
        {"MnFuEdit", [this] { switchCompoundEdit(); }},
        {"MnJyo", [this] { host_.chooseConditionNames(*this); }},
        // The item stands for the frame's ｵｰﾄﾏｽﾀ button, which switches the window.
        {"MnAuto", [this] { host_.triggerCommand(QStringLiteral("SpAuto")); }},
        {"MnTou", [this] { registerItem(); }},
        {"MnKuri", [this] { MnKuriClick(); }},
        {"MnURL1", [this] { openLineUrl(); }},
        {"MnHSet", [this] { chooseDetailHeader(); }},
        {"MnLayout", [this] { chooseDetailLayout(); }},
        {"MnPrtYes", [this] { breakdownChosen(true); }},
        {"MnPrtNo", [this] { breakdownChosen(false); }},
        {"A1", [this] { printAllBreakdowns(); }},
        {"MnZaiTan", [this] { totals_->changeItemPrice(); }},
        {"K4", [this] { K4Click(); }},
    };
    // There are six pattern items, MnPat0 to MnPat5, and each passes its own number. K4Click finds
    // the checked item under the same name, built from switches_.pattern.
    for (int n = 0; n <= 5; ++n)
        actions[QStringLiteral("MnPat%1").arg(n)] = [this, n] { patternChosen(n); };
    return actions;
}

EditorActions EstimateEditor::editActions()
{
    EditorActions actions;
    // Each 編集 item hands its EditItem to editCommands_. That member is only read when the item
    // runs, so makeEditCommands only has to run before the first click, not before this.
    for (const auto& [id, item] : {std::pair{"Undo1", EditItem::Undo}, {"Cut1", EditItem::Cut},
             {"Copy1", EditItem::Copy}, {"Paste1", EditItem::Paste}, {"Delete1", EditItem::Delete},
             {"SelectAll1", EditItem::SelectAll}})
        // A copy in the capture: clang 14 cannot capture a structured binding.
        actions[QString::fromLatin1(id)] = [this, item = item] { editCommands_->run(item); };
    return actions;
}

} // namespace rova::editor
