#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rova::shell {

/// A menu of the main window: its items by command id in order. "-" is a separator; the id of
/// a submenu puts that submenu there.
struct MenuLayout {
    QString id; ///< the menu's objectName
    QString title;
    int group = 0; ///< merge group of a menu-bar menu (an estimate window's menus replace
                   ///< the frame's menus of their group)
    QStringList items;
};

/// A tool bar of the main window: its buttons by command id in order.
struct ToolBarButtons {
    QString title;
    QString viewItem; ///< the 表示 > ﾂｰﾙ ﾊﾞｰ item that shows and hides the bar
    QStringList buttons;
};

/// Where every command of the main window sits: the menu bar's menus in order, the submenus
/// they hold, and the five tool bars (ToolBar1 to ToolBar5).
class MainWindowLayout {
public:
    static const QList<MenuLayout>& menuBar();
    static const QList<MenuLayout>& subMenus();
    static const QList<ToolBarButtons>& toolBars();
    /// The tool bar `number` (1 to 5).
    static const ToolBarButtons& toolBar(int number);

    static constexpr char kSeparator[] = "-";
};

} // namespace rova::shell
