/*
 * Fixed tables placing each command id of an estimate window: three menu-bar menus with groups 0
 * to 2, five submenus, and the grid and tree popups. "-" marks a separator. A submenu is reached
 * when its id is listed as an item of another menu; its own table holds an empty title. Each table
 * is a function-local static built on the first call, and every later call returns that same
 * object.
 */
#include "features/editor/window/editormenulayout.h"

namespace rova::editor {

namespace {

// A short alias so each item list stays readable.
constexpr auto& ids = controls::commandIds;

} // namespace

const QList<EditorMenuLayout>& EditorMenuLayouts::menuBar()
{
    // The third field is the group that EditorMenus stores beside each built menu.
    static const QList<EditorMenuLayout> menus{
        {"MnFile", "ﾌｧｲﾙ(&F)", 0,
            ids({"New1", "Open1", "Open2", "Close1", "Save1", "SaveAs1", "-", "N11", "N15", "-",
                "MnExp", "MnInpMei", "N16", "MnExp2", "MnExp3", "-", "Print1", "PrintSetup1",
                "Send1", "-", "Exit1"})},
        {"Edit1", "編集(&E)", 1,
            ids({"Undo1", "-", "Cut1", "Copy1", "Paste1", "Delete1", "-", "SelectAll1", "M1", "-",
                "MnCopy2"})},
        {"MnMitumori", "見積書(&M)", 2,
            ids({"K2", "K3", "K5", "K6", "-", "MnYokoMax", "MnUeKai", "MnSitaKai", "K11", "-",
                "MnDEdit", "MnMEdit", "MnFuEdit", "MnJyo", "MnAuto", "MnTou", "MnKuri", "MnURL1",
                "MnHSet", "MnLayout", "MnPrtFlg", "-", "MnKin", "MnHani", "MnTan", "MnToksyu",
                "MnKake", "MnFuk", "MnZaiTan", "MnMeiPat", "K4"})},
    };
    return menus;
}

const QList<EditorMenuLayout>& EditorMenuLayouts::subMenus()
{
    static const QList<EditorMenuLayout> menus{
        {"MnPrtFlg", {}, 0, ids({"MnPrtYes", "MnPrtNo", "A1"})},
        {"MnHani", {}, 0,
            ids({"SMnSort1", "MnTanHen", "MnGenHen", "MnSuHen", "MnMSuHen", "MnGSuHen", "MnKakeHen",
                "MnEdHat"})},
        {"MnTan", {}, 0,
            ids({"MnZai1", "MnZai2", "MnRoum", "MnKei", "MnHaniP", "MnSelFuku", "MnKinP", "MnTanP",
                "MnGenP", "MnTeiP", "MnKakeP", "MnTMoji"})},
        {"MnToksyu", {}, 0, ids({"MnSyou", "MnZei", "MnRem", "MnNyu"})},
        {"MnMeiPat", {}, 0, ids({"MnPat0", "MnPat1", "MnPat2", "MnPat3", "MnPat4", "MnPat5"})},
    };
    return menus;
}

const EditorMenuLayout& EditorMenuLayouts::gridPopup()
{
    // The grid popup repeats the 編集 items and adds MnHani2 and MnPEdit2.
    static const EditorMenuLayout popup{"PopMn2", {}, 0,
        ids({"Undo1", "-", "Cut1", "Copy1", "Paste1", "Delete1", "-", "SelectAll1", "-", "MnHani2",
            "MnPEdit2"})};
    return popup;
}

const EditorMenuLayout& EditorMenuLayouts::treePopup()
{
    // The tree popup's two items also sit in the MnPrtFlg submenu, sharing its actions.
    static const EditorMenuLayout popup{"PopMn3", {}, 0, ids({"MnPrtYes", "MnPrtNo"})};
    return popup;
}

} // namespace rova::editor
