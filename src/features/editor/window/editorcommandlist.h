#pragma once

#include "controls/command.h"
#include "features/editor/window/editormenustate.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace rova::editor {

/// A command of an estimate window's menus and popups; its rules read the window's
/// EditorMenuState.
using EditorCommand = controls::BasicCommand<EditorMenuState>;
/// The work of each command by its id.
using EditorActions = std::map<QString, std::function<void()>>;

/// Every command of an estimate window: its ﾌｧｲﾙ, 編集 and 見積書 menus, their submenus and the
/// popups' own items, with captions, shortcuts and rules; each takes its action from
/// `actions` by id (one without stays disabled). A submenu is a command without action.
std::vector<EditorCommand> editorCommandList(const EditorActions& actions);

/// The commands of `parts`, in order.
std::vector<EditorCommand> joinCommands(
    std::initializer_list<std::vector<EditorCommand> (*)()> parts);

// The parts of the list, by menu.
std::vector<EditorCommand> fileMenuCommands();
std::vector<EditorCommand> editMenuCommands();
std::vector<EditorCommand> estimateMenuCommands();
/// 金額設定, 範囲処理, 単価・原価処理, 特殊行, 歩掛切換, 複合単価 and the popup's 範囲指定.
std::vector<EditorCommand> rangeMenuCommands();

} // namespace rova::editor
