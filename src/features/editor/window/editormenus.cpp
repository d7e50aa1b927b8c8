/*
 * Turns EditorMenuLayouts into QMenus for an estimate window, backed by a command table built from
 * editorCommandList. The constructor fills the table, builds the menu-bar menus, then the grid and
 * tree popups, then calls enableWorkingCommands. While a menu is open, each refresh takes a fresh
 * snapshot of the window's state. openPopupsOn relies on the popups the constructor built, so it
 * must come after it.
 */
#include "features/editor/window/editormenus.h"

#include "features/editor/window/editormenulayout.h"
#include "platform/ui/datacontrol.h"
#include "platform/ui/guarded.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace rova::editor {

namespace {

const EditorMenuLayout* findSubMenu(const QString& id)
{
    return controls::findMenuLayout(EditorMenuLayouts::subMenus(), id);
}

QMenu* namedMenu(const QString& name, const QString& title, QWidget& parent)
{
    auto* menu = new QMenu(title, &parent);
    menu->setObjectName(name);
    return menu;
}

} // namespace

// The state getter stores each snapshot in state_ and returns a reference to that member. The
// reference therefore stays valid after the lambda returns.
EditorMenus::EditorMenus(QWidget& window, std::function<EditorMenuState()> snapshot,
    const EditorActions& actions, std::function<void()> afterEachCommand)
    : QObject(&window)
    , snapshot_(std::move(snapshot))
    , table_(
          window, QStringLiteral("editor"),
          [this]() -> const EditorMenuState& { return state_ = snapshot_(); },
          std::move(afterEachCommand))
{
    for (EditorCommand& command : editorCommandList(actions))
        table_.add(std::move(command));
    for (const EditorMenuLayout& layout : EditorMenuLayouts::menuBar()) {
        // Each menu is parented to the window, which owns and deletes it.
        QMenu& menu = build(layout, *namedMenu(layout.id, layout.title, window));
        showStatesWhileOpen(menu);
        menus_.append({&menu, layout.group});
    }
    for (const EditorMenuLayout* popup :
        {&EditorMenuLayouts::gridPopup(), &EditorMenuLayouts::treePopup()}) {
        QMenu& menu = build(*popup, *namedMenu(popup->id, {}, window));
        showStatesWhileOpen(menu);
        (popup->id == QLatin1String("PopMn2") ? gridPopup_ : treePopup_) = &menu;
    }
    table_.enableWorkingCommands();
}

QMenu& EditorMenus::build(const EditorMenuLayout& layout, QMenu& menu)
{
    for (const QString& item : layout.items)
        place(item, menu);
    return menu;
}

// A popup repeats an item placed in a menu with its action; its shortcut shows in the
// menu only.
void EditorMenus::place(const QString& item, QMenu& menu)
{
    // Four cases. A separator, a submenu (built recursively and refreshed when it opens), an id
    // that already has an action (shared, with its shortcut hidden in context menus), or a new id
    // placed through the table.
    if (item == QLatin1String(controls::kMenuSeparator)) {
        menu.addSeparator();
    } else if (const EditorMenuLayout* sub = findSubMenu(item)) {
        QMenu& submenu = build(*sub, table_.placeMenu(item, menu));
        connect(&submenu, &QMenu::aboutToShow, this, ui::guard([this] { table_.refresh(); }));
        menu.addMenu(&submenu);
    } else if (QAction* placed = table_.action(item)) {
        placed->setShortcutVisibleInContextMenu(false);
        menu.addAction(placed);
    } else {
        menu.addAction(&table_.place(item));
    }
}

void EditorMenus::showStatesWhileOpen(QMenu& menu)
{
    connect(&menu, &QMenu::aboutToShow, this, ui::guard([this] { table_.refresh(); }));
    // When the menu closes, the same enableWorkingCommands call that ends the constructor runs
    // again.
    connect(&menu, &QMenu::aboutToHide, this, [this] { table_.enableWorkingCommands(); });
}

void EditorMenus::openPopupsOn(QWidget& grid, const QList<QWidget*>& boxes, QWidget& tree)
{
    // Every data-aware box shares the grid popup.
    QList<std::pair<QWidget*, QMenu*>> targets{{&grid, gridPopup_}, {&tree, treePopup_}};
    for (QWidget* box : boxes)
        targets.append({box, gridPopup_});
    for (const auto& [target, popup] : targets) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
            // A copy in the capture: clang 14 cannot capture a structured binding.
            [this, popup = popup, target = target](
                const QPoint& at) { ui::guarded([&] { popupOn(*popup, *target, at); }); });
    }
}

// The widget the user clicked takes the focus first: the 編集 commands work on the focused
// one. A scroll area reports the click in its viewport's coordinates.
void EditorMenus::popupOn(QMenu& popup, QWidget& target, const QPoint& at)
{
    target.setFocus(Qt::MouseFocusReason);
    const auto* area = qobject_cast<QAbstractScrollArea*>(&target);
    popup.popup((area ? area->viewport() : &target)->mapToGlobal(at));
}

// Collects every descendant of `page` that implements ui::DataControl.
QList<QWidget*> dataAwareBoxes(QWidget& page)
{
    QList<QWidget*> boxes;
    for (QWidget* child : page.findChildren<QWidget*>()) {
        if (dynamic_cast<ui::DataControl*>(child))
            boxes.append(child);
    }
    return boxes;
}

} // namespace rova::editor
