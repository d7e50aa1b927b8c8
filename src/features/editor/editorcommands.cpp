/*
 * Registers the editor's toolbar commands in a CommandRegistry. Commands with a working action go
 * through onActiveEditor, which asks ActiveEditor at every enable check and every run. They
 * therefore follow whichever estimate window is active and do nothing when there is none. The
 * others get only an id, a caption and a hint, are enabled by the estimateOpen state, and have no
 * action set here.
 */
#include "features/editor/editorcommands.h"

#include "features/editor/estimateeditor.h"

namespace rova::editor {

namespace {

using controls::Command;
using controls::CommandState;

/// A command that runs `run` on the active estimate window, enabled while `allowed` says so.
Command onActiveEditor(Command command, const ActiveEditor& activeEditor,
    bool (EstimateEditor::*allowed)() const, void (EstimateEditor::*run)())
{
    // The ActiveEditor and both member pointers are captured by value, so the command keeps
    // working after this call returns. The enable check ignores the CommandState it is given.
    command.enabledWhen = [activeEditor, allowed](const CommandState&) {
        const EstimateEditor* editor = activeEditor();
        return editor && (editor->*allowed)();
    };
    // The action runs on the editor that is active at the moment it fires, not the one active at
    // registration.
    command.action = [activeEditor, run] {
        if (EstimateEditor* editor = activeEditor())
            (editor->*run)();
    };
    return command;
}

/// Commands of the editor whose work arrives later: they need an estimate, and until their
/// action comes they stay disabled.
void registerLater(controls::CommandRegistry& registry, std::initializer_list<Command> commands)
{
    // Elements of an initializer_list are const, so each one is copied, given estimateOpen as its
    // enable check (replacing any the caller set), and moved into the registry.
    for (Command command : commands) {
        command.enabledWhen = &CommandState::estimateOpen;
        registry.addCommand(std::move(command));
    }
}

void registerHierarchyButtons(controls::CommandRegistry& registry, const ActiveEditor& editor)
{
    // Nine buttons pair a can-check with their action, and SpDEdit and SpFuEdit among them are
    // checkable. SpFuku is also checkable but is registered without an action.
    registry.addCommand(onActiveEditor({.id = "SpUekai", .caption = "上の階層へ"}, editor,
        &EstimateEditor::canGoUp, &EstimateEditor::goUpOneLevel));
    registry.addCommand(onActiveEditor({.id = "SpSitakai", .caption = "下の階層へ"}, editor,
        &EstimateEditor::canGoDown, &EstimateEditor::goDownOneLevel));
    registry.addCommand(onActiveEditor(
        {.id = "SpDEdit", .caption = "入力切換", .hint = "表形式入力", .checkable = true}, editor,
        &EstimateEditor::canSwitchTableInput, &EstimateEditor::switchTableInput));
    registry.addCommand(onActiveEditor({.id = "SpHaba", .caption = "横幅を最大"}, editor,
        &EstimateEditor::canWidenToFrame, &EstimateEditor::widenToFrame));
    registry.addCommand(onActiveEditor({.id = "SpSai", .caption = "再計算"}, editor,
        &EstimateEditor::canRecalculate, &EstimateEditor::recalculateFromButton));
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
    registerLater(registry, {{.id = "SpFuku", .caption = "複合単価", .checkable = true}});
}

void registerRangeButtons(controls::CommandRegistry& registry)
{
    registerLater(registry,
        {{.id = "SpSort", .caption = "ｿｰﾄ"},
            {.id = "SpTanHen", .caption = "単価変換", .hint = "単価一括変換"},
            {.id = "SpGenHen", .caption = "原価変換", .hint = "原価一括変換"},
            {.id = "SpSuHen", .caption = "数量変換", .hint = "数量一括変換"},
            {.id = "SpMSuHen", .caption = "見積数変換", .hint = "見積数量一括変換"},
            {.id = "SpGSuHen", .caption = "原価数変換", .hint = "原価数量一括変換"},
            {.id = "SpKakeHen", .caption = "歩掛変換", .hint = "歩掛一括変換"}});
}

void registerPriceButtons(controls::CommandRegistry& registry)
{
    registerLater(registry,
        {{.id = "SpBtn24", .caption = "雑材率１"}, {.id = "SpBtn25", .caption = "雑材率２"},
            {.id = "SpBtn21", .caption = "労務費"}, {.id = "SpBtn22", .caption = "合計×％"},
            {.id = "SpBtn23", .caption = "範囲×％"}, {.id = "SpKinP", .caption = "金額×％"},
            {.id = "SpTanP", .caption = "単価×％"}, {.id = "SpGenP", .caption = "原価×％"},
            {.id = "SpTeiP", .caption = "定価×％"}, {.id = "SpKakeP", .caption = "歩掛×％"},
            {.id = "SpTMoji", .caption = "単価文字"}});
}

void registerSpecialLineButtons(controls::CommandRegistry& registry)
{
    registerLater(registry,
        {{.id = "SpSum", .caption = "小計行"}, {.id = "SpZei", .caption = "消費税行"},
            {.id = "SpRem", .caption = "注釈行"}, {.id = "SpNyu", .caption = "入金行"},
            {.id = "SBKake1", .caption = "歩掛切換"}});
}

} // namespace

void RegisterEditorCommands(controls::CommandRegistry& registry, ActiveEditor activeEditor)
{
    // Called in this order; the range, price and special-line groups add 7, 11 and 5 commands
    // without actions.
    registerHierarchyButtons(registry, activeEditor);
    registerRangeButtons(registry);
    registerPriceButtons(registry);
    registerSpecialLineButtons(registry);
}

} // namespace rova::editor
