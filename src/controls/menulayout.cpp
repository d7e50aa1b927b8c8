/*
 * Builds command-id lists from Latin-1 C strings in order, and finds a menu layout by id,
 * returning the first match or null.
 */
#include "controls/menulayout.h"

namespace rova::controls {

QStringList commandIds(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

const MenuLayout* findMenuLayout(const QList<MenuLayout>& menus, const QString& id)
{
    for (const MenuLayout& menu : menus) {
        if (menu.id == id)
            return &menu;
    }
    return nullptr;
}

} // namespace rova::controls
