/*
 * Rebuilds the menu bar from the frame's and the active child's grouped menus whenever either list
 * is set; merged works out the order and rebuild swaps the bar's actions for it.
 */
#include "menumerger.h"

#include <QMenu>
#include <QMenuBar>

namespace rova::ui {

namespace {

bool hasGroup(const QList<GroupedMenu>& menus, int group)
{
    return std::any_of(
        menus.begin(), menus.end(), [group](const GroupedMenu& m) { return m.group == group; });
}

} // namespace

MenuMerger::MenuMerger(QMenuBar& bar)
    : bar_(bar)
{
}

void MenuMerger::setFrameMenus(const QList<GroupedMenu>& menus)
{
    frame_ = menus;
    rebuild();
}

void MenuMerger::setChildMenus(const QList<GroupedMenu>& menus)
{
    child_ = menus;
    rebuild();
}

QList<QMenu*> MenuMerger::merged() const
{
    QList<GroupedMenu> result;
    for (const GroupedMenu& m : frame_) {
        if (!hasGroup(child_, m.group))
            result.append(m);
    }
    result.append(child_);
    // stable_sort keeps the given order within a group: frame menus in groups 0, 1, 2 and a child
    // menu in group 1 drop frame 1 and give frame 0, child 1, frame 2.
    std::stable_sort(result.begin(), result.end(),
        [](const GroupedMenu& a, const GroupedMenu& b) { return a.group < b.group; });
    QList<QMenu*> menus;
    for (const GroupedMenu& m : result)
        menus.append(m.menu);
    return menus;
}

void MenuMerger::rebuild()
{
    for (QAction* action : bar_.actions())
        bar_.removeAction(action);
    for (QMenu* menu : merged())
        bar_.addAction(menu->menuAction());
}

} // namespace rova::ui
