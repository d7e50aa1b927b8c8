/*
 * Lays out every command of the main window as fixed tables: the menu bar's menus with their items
 * in order, the one submenu they hold, and the five tool bars with their buttons. Each table is
 * built once, on its first call, as a function-local static, and is then returned by reference.
 * Items are command ids registered by the frame and the features; "-" marks a separator, and an id
 * that names an entry of subMenus() becomes a nested menu when the menus are built.
 */
#include "shell/mainwindowlayout.h"

namespace rova::shell {

namespace {

// Every item list below goes through this helper. It turns a literal list of ids into the items of
// a MenuLayout or the buttons of a ToolBarButtons.
constexpr auto& ids = controls::commandIds;

} // namespace

// The third value of each entry is the menu's group, which buildMenus hands to the menu merger
// together with the built menu. The last three menus share group 7.
const QList<MenuLayout>& MainWindowLayout::menuBar()
{
    static const QList<MenuLayout> menus{
        {"File1", "ﾌｧｲﾙ(&F)", 0, ids({"New1", "Open1", "Open2", "-", "Exit1"})},
        {"MnHinKanri", "品名管理(&K)", 3,
            ids({"MnHin", "MnHme", "MnHik", "MnHsy", "-", "KI1", "K14", "N15", "L1"})},
        {"MnMaster", "ﾏｽﾀ登録(&N)", 4,
            ids({"K8", "K9", "K10", "K11", "K12", "K13", "K15", "K2", "KM1", "MnHsy2", "MnHat",
                "MnSya", "MnTaniKB", "N18", "-", "Minit1"})},
        {"MnReport", "帳票(&R)", 5,
            ids({"MnList9", "MnList6", "MnList7", "MnList8", "MnList5", "MnList10", "MnList11",
                "MnList12", "MnList14", "MnList16", "MnList17", "MnList19", "MnList13", "K3",
                "MnList15", "MnList18", "MnLstGen", "MnLstZai", "MnLstHat"})},
        {"MnView", "表示(&V)", 6,
            ids({"MnToolBar", "MnShowCap", "MnStatus", "MnTree", "-", "MnAutoG", "MIGide1",
                "MIGide2", "MnImage", "-", "MnInit"})},
        // The list of open windows follows the separator.
        {"Window1", "ｳｲﾝﾄﾞｳ(&W)", 7,
            ids({"Cascade1", "Tile1", "ArrangeAll1", "-", "NextWindow", "PreviousWindow", "-"})},
        {"MnTool", "ﾂｰﾙ(&T)", 7,
            ids({"N2", "K1", "A1", "F1", "S1", "B1", "MnMIndex1", "C1", "KEN1", "KBN1", "MEI1",
                "WKen1", "GRD1", "N19", "N21", "N22"})},
        {"MnHelp", "ﾍﾙﾌﾟ(&H)", 7, ids({"SearchforHelpOn1", "N16", "About1"})},
    };
    return menus;
}

// "MnToolBar" is found here when the 表示 menu is built, so it becomes a nested menu holding the
// five bars' view items.
const QList<MenuLayout>& MainWindowLayout::subMenus()
{
    static const QList<MenuLayout> menus{
        {"MnToolBar", "ﾂｰﾙ ﾊﾞｰ(&T)", 0, ids({"SBStnd", "SBKai", "SBHani", "SBTan", "SBToku"})},
    };
    return menus;
}

// The list's order is the bars' numbers 1 to 5. Each viewItem is also an item of the ﾂｰﾙ ﾊﾞｰ
// submenu, so the item that shows a bar is the same command that registerViewCommands adds for it.
const QList<ToolBarButtons>& MainWindowLayout::toolBars()
{
    static const QList<ToolBarButtons> bars{
        {"標準のﾎﾞﾀﾝ", "SBStnd", ids({"SpBtn3", "SpBtn4", "SpHyo", "SpSave", "SpMail", "SpPrt"})},
        {"階層移動", "SBKai",
            ids({"SpUekai", "SpSitakai", "SpHaba", "SpTree", "SpKin", "SpKinSet", "SpSai",
                "SpDEdit", "SpPEdit", "SpFuku", "SpFuEdit", "SpAuto"})},
        {"範囲処理", "SBHani",
            ids({"SpSort", "SpTanHen", "SpGenHen", "SpSuHen", "SpMSuHen", "SpGSuHen",
                "SpKakeHen"})},
        {"単価・原価処理", "SBTan",
            ids({"SpBtn24", "SpBtn25", "SpBtn21", "SpBtn22", "SpBtn23", "SpKinP", "SpTanP",
                "SpGenP", "SpTeiP", "SpKakeP", "SpTMoji"})},
        {"特殊行", "SBToku", ids({"SpSum", "SpZei", "SpRem", "SpNyu", "SBKake1"})},
    };
    return bars;
}

// Numbers start from 1, so number must lie in 1 to 5; for example toolBar(3) reads index 2, the
// 範囲処理 bar.
const ToolBarButtons& MainWindowLayout::toolBar(int number)
{
    return toolBars().at(number - 1);
}

} // namespace rova::shell
