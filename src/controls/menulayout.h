#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace rova::controls {

/// A menu of a window: its items by command id in order. "-" (kMenuSeparator) is a
/// separator; the id of a submenu puts that submenu there.
struct MenuLayout {
    QString id; ///< the menu's objectName
    QString title; ///< empty where the menu takes its title elsewhere (a popup)
    int group = 0; ///< merge group of a menu-bar menu (an estimate window's menus replace the
                   ///< frame's menus of their group)
    QStringList items;
};

inline constexpr char kMenuSeparator[] = "-";

/// The ids `names`, as a layout lists them.
QStringList commandIds(std::initializer_list<const char*> names);
/// The layout of `menus` named `id`; null for none.
const MenuLayout* findMenuLayout(const QList<MenuLayout>& menus, const QString& id);

} // namespace rova::controls
