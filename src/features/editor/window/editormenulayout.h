#pragma once

#include "controls/menulayout.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rova::editor {

/// A menu of an estimate window; a submenu takes its title from its command (a command that
/// holds one), a popup has none. A popup repeats items of the menus with their one action.
using EditorMenuLayout = controls::MenuLayout;

/// Where every command of an estimate window sits: the menus it merges into the frame's menu
/// bar, their submenus, and the popups of the grid (PopMn2) and the work-item tree (PopMn3).
struct EditorMenuLayouts {
    static const QList<EditorMenuLayout>& menuBar();
    static const QList<EditorMenuLayout>& subMenus();
    static const EditorMenuLayout& gridPopup();
    static const EditorMenuLayout& treePopup();
};

} // namespace rova::editor
