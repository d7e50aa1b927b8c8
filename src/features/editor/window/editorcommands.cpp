/*
 * Registers main-window tool-bar buttons that act on whichever estimate window activeEditor
 * returns at the moment of use. onActiveEditor binds a button to a pair of EstimateEditor members,
 * one that tests and one that runs. forwardingTo binds it to a named menu item through
 * commandAllowed and runCommand, so the button and that menu item share one rule. Every closure
 * calls activeEditor afresh: with no window open, the button is disabled and a click does nothing.
 * Hierarchy buttons are registered first, then range, price and special-line buttons.
 */
#include "features/editor/window/editorcommands.h"

#include "features/editor/window/estimateeditor.h"

namespace rova::editor {

namespace {

using controls::Command;
using controls::CommandState;

/// A command that runs `run` on the active estimate window, enabled while `allowed` says so.
Command onActiveEditor(Command command, const ActiveEditor& activeEditor,
    bool (EstimateEditor::*allowed)() const, void (EstimateEditor::*run)())
{
    // The CommandState argument is ignored; the rule is read from the editor itself. activeEditor
    // and the member pointer are copied into the closure.
    command.enabledWhen = [activeEditor, allowed](const CommandState&) {
        const EstimateEditor* editor = activeEditor();
        return editor && (editor->*allowed)();
    };
    // The editor is fetched again at click time, because the active window may differ from the one
    // the enabled test saw.
    command.action = [activeEditor, run] {
        if (EstimateEditor* editor = activeEditor())
            (editor->*run)();
    };
    return command;
}

/// A tool button that runs the editor's menu item `item` and is enabled as that item is.
Command forwardingTo(Command command, const ActiveEditor& activeEditor, const char* item)
{
    // The item id is converted once, and each closure holds its own copy.
    const QString name = QString::fromLatin1(item);
    command.enabledWhen = [activeEditor, name](const CommandState&) {
        const EstimateEditor* editor = activeEditor();
        return editor && editor->commandAllowed(name);
    };
    command.action = [activeEditor, name] {
        if (EstimateEditor* editor = activeEditor())
            editor->runCommand(name);
    };
    return command;
}

// Each pair is a button and the id of the editor menu item it runs. The button is passed on by
// value and completed by forwardingTo.
void registerForwarding(controls::CommandRegistry& registry, const ActiveEditor& editor,
    std::initializer_list<std::pair<Command, const char*>> buttons)
{
    for (const auto& [command, item] : buttons)
        registry.addCommand(forwardingTo(command, editor, item));
}

// Most buttons call editor members directly. SpFuEdit and SpFuku share canSwitchCompoundEdit as
// their test but run different switches. SpSai alone forwards to the menu item K11.
void registerHierarchyButtons(controls::CommandRegistry& registry, const ActiveEditor& editor)
{
    registry.addCommand(onActiveEditor({.id = "SpUekai", .caption = "上の階層へ"}, editor,
        &EstimateEditor::canGoUp, &EstimateEditor::goUpOneLevel));
    registry.addCommand(onActiveEditor({.id = "SpSitakai", .caption = "下の階層へ"}, editor,
        &EstimateEditor::canGoDown, &EstimateEditor::goDownOneLevel));
    registry.addCommand(onActiveEditor(
        {.id = "SpDEdit", .caption = "入力切換", .hint = "表形式入力", .checkable = true}, editor,
        &EstimateEditor::canSwitchTableInput, &EstimateEditor::switchTableInput));
    registry.addCommand(onActiveEditor({.id = "SpHaba", .caption = "横幅を最大"}, editor,
        &EstimateEditor::canWidenToFrame, &EstimateEditor::widenToFrame));
    // 再計算 is the menu's: its options asked, the header's tax mode.
    registry.addCommand(forwardingTo({.id = "SpSai", .caption = "再計算"}, editor, "K11"));
    registry.addCommand(
        onActiveEditor({.id = "SpPEdit", .caption = "明細詳細", .hint = "明細ﾌﾟﾛﾊﾟﾃｨ"}, editor,
            &EstimateEditor::canEditLineProperties, &EstimateEditor::editLineProperties));
    registry.addCommand(onActiveEditor(
        {.id = "SpFuEdit", .caption = "複合修正", .hint = "複合単価一括修正", .checkable = true},
        editor, &EstimateEditor::canSwitchCompoundEdit, &EstimateEditor::switchCompoundEdit));
    registry.addCommand(onActiveEditor({.id = "SpKinSet", .caption = "金額設定"}, editor,
        &EstimateEditor::canSetAmounts, &EstimateEditor::MnKinClick));
    registry.addCommand(onActiveEditor({.id = "SpKin", .caption = "金額表示"}, editor,
        &EstimateEditor::canShowAmountSummary, &EstimateEditor::K6Click));
    registry.addCommand(onActiveEditor({.id = "SpFuku", .caption = "複合単価", .checkable = true},
        editor, &EstimateEditor::canSwitchCompoundEdit, &EstimateEditor::switchCompoundPrices));
    registry.addCommand(onActiveEditor({.id = "MnImage", .caption = "明細の画像(&G)"}, editor,
        &EstimateEditor::canShowLinePicture, &EstimateEditor::showLinePicture));
}

// Each button forwards to an item of the MnHani submenu; SpSort goes to SMnSort1.
void registerRangeButtons(controls::CommandRegistry& registry, const ActiveEditor& editor)
{
    registerForwarding(registry, editor,
        {{{.id = "SpSort", .caption = "ｿｰﾄ"}, "SMnSort1"},
            {{.id = "SpTanHen", .caption = "単価変換", .hint = "単価一括変換"}, "MnTanHen"},
            {{.id = "SpGenHen", .caption = "原価変換", .hint = "原価一括変換"}, "MnGenHen"},
            {{.id = "SpSuHen", .caption = "数量変換", .hint = "数量一括変換"}, "MnSuHen"},
            {{.id = "SpMSuHen", .caption = "見積数変換", .hint = "見積数量一括変換"}, "MnMSuHen"},
            {{.id = "SpGSuHen", .caption = "原価数変換", .hint = "原価数量一括変換"}, "MnGSuHen"},
            {{.id = "SpKakeHen", .caption = "歩掛変換", .hint = "歩掛一括変換"}, "MnKakeHen"}});
}

// Forwards to the items of the MnTan submenu, one button each. MnSelFuku has no button here.
void registerPriceButtons(controls::CommandRegistry& registry, const ActiveEditor& editor)
{
    registerForwarding(registry, editor,
        {{{.id = "SpBtn24", .caption = "雑材率１"}, "MnZai1"},
            {{.id = "SpBtn25", .caption = "雑材率２"}, "MnZai2"},
            {{.id = "SpBtn21", .caption = "労務費"}, "MnRoum"},
            {{.id = "SpBtn22", .caption = "合計×％"}, "MnKei"},
            {{.id = "SpBtn23", .caption = "範囲×％"}, "MnHaniP"},
            {{.id = "SpKinP", .caption = "金額×％"}, "MnKinP"},
            {{.id = "SpTanP", .caption = "単価×％"}, "MnTanP"},
            {{.id = "SpGenP", .caption = "原価×％"}, "MnGenP"},
            {{.id = "SpTeiP", .caption = "定価×％"}, "MnTeiP"},
            {{.id = "SpKakeP", .caption = "歩掛×％"}, "MnKakeP"},
            {{.id = "SpTMoji", .caption = "単価文字"}, "MnTMoji"}});
}

// The first four buttons forward to the MnToksyu submenu's items. SBKake1 forwards to MnKake, an
// item of the 見積書 menu itself.
void registerSpecialLineButtons(controls::CommandRegistry& registry, const ActiveEditor& editor)
{
    registerForwarding(registry, editor,
        {{{.id = "SpSum", .caption = "小計行"}, "MnSyou"},
            {{.id = "SpZei", .caption = "消費税行"}, "MnZei"},
            {{.id = "SpRem", .caption = "注釈行"}, "MnRem"},
            {{.id = "SpNyu", .caption = "入金行"}, "MnNyu"},
            {{.id = "SBKake1", .caption = "歩掛切換"}, "MnKake"}});
}

} // namespace

// Registers the four groups in a fixed order, all reading the same activeEditor.
void RegisterEditorCommands(controls::CommandRegistry& registry, ActiveEditor activeEditor)
{
    registerHierarchyButtons(registry, activeEditor);
    registerRangeButtons(registry, activeEditor);
    registerPriceButtons(registry, activeEditor);
    registerSpecialLineButtons(registry, activeEditor);
}

} // namespace rova::editor
