#pragma once

#include "controls/commandtable.h"
#include "features/editor/window/editorcommandlist.h"
#include "features/editor/window/editormenustate.h"
#include "platform/ui/mergeablemenus.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace rova::controls {
struct MenuLayout;
}

namespace rova::editor {

/// An estimate window's commands (scope "editor") and the menus placed from them: ﾌｧｲﾙ
/// (MnFile), 編集 (Edit1) and 見積書 (MnMitumori), merged into the frame's menu bar by group,
/// and the popups PopMn2 of the grid and the cover page's boxes and PopMn3 of the work-item
/// tree, which repeat menu items with their one action.
///
/// A menu or popup shows the states of the moment it opens: every rule is asked over one
/// snapshot of the window. While none is open every command that works stays enabled so that
/// its shortcut reaches it; a command runs only when its rule holds as it is triggered.
class EditorMenus : public QObject {
    Q_OBJECT
public:
    using Table = controls::BasicCommandTable<EditorMenuState>;

    /// Menus of `window`; `snapshot` tells the window's state, `actions` the commands' work;
    /// `afterEachCommand` runs after any of them has run.
    EditorMenus(QWidget& window, std::function<EditorMenuState()> snapshot,
        const EditorActions& actions, std::function<void()> afterEachCommand);

    /// The popup PopMn2 opens on a right click on `grid` or any of `boxes` (the one clicked
    /// takes the focus first), PopMn3 on `tree`.
    void openPopupsOn(QWidget& grid, const QList<QWidget*>& boxes, QWidget& tree);

    QList<ui::GroupedMenu> groupedMenus() const { return menus_; }
    /// The command `id` works and its rule holds now.
    bool allows(const QString& id) const { return table_.allows(id); }
    /// Runs the command `id` when it is allowed now.
    void run(const QString& id) { table_.run(id); }
    /// The action of the command `id` (its caption may change).
    QAction& action(const QString& id) const { return *table_.action(id); }
    /// The commands in the order of their places, as "editor.<id>".
    QList<controls::CommandEntry> listing() const { return table_.listing(); }

private:
    QMenu& build(const controls::MenuLayout& layout, QMenu& menu);
    void place(const QString& item, QMenu& menu);
    void showStatesWhileOpen(QMenu& menu);
    void popupOn(QMenu& popup, QWidget& target, const QPoint& at);

    std::function<EditorMenuState()> snapshot_;
    EditorMenuState state_;
    Table table_;
    QList<ui::GroupedMenu> menus_;
    QMenu* gridPopup_ = nullptr;
    QMenu* treePopup_ = nullptr;
};

/// The data-aware boxes on `page` (they share the grid's popup).
QList<QWidget*> dataAwareBoxes(QWidget& page);

} // namespace rova::editor
