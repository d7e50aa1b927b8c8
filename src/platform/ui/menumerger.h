#pragma once

#include <QList>

class QMenu;
class QMenuBar;

namespace rova::ui {

/// A top-level menu with its merge group.
struct GroupedMenu {
    QMenu* menu = nullptr;
    int group = 0;
};

/// Merges the active MDI child's menus into the frame's menu bar by group,
/// as the old platform did: a child menu replaces every frame menu of its
/// group, a child group the frame lacks is inserted in group order, and the
/// frame's own menus come back when the child goes.
class MenuMerger {
public:
    explicit MenuMerger(QMenuBar& bar);

    /// The frame's own menus, in their order.
    void setFrameMenus(const QList<GroupedMenu>& menus);
    /// The active child's menus; empty when no child (or a child without menus) is active.
    void setChildMenus(const QList<GroupedMenu>& menus);

    /// The menus the bar shows now, in order.
    QList<QMenu*> merged() const;

private:
    void rebuild();

    QMenuBar& bar_;
    QList<GroupedMenu> frame_;
    QList<GroupedMenu> child_;
};

} // namespace rova::ui
