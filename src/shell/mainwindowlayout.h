#pragma once

#include "controls/menulayout.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rova::shell {

using controls::MenuLayout;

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
};

} // namespace rova::shell
