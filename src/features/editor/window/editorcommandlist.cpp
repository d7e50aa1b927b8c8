// The ﾌｧｲﾙ and 編集 menus' commands of an estimate window, and the whole list.

#include "features/editor/window/editorcommandlist.h"

#include "features/editor/window/editrules.h"

namespace rova::editor {

namespace {

using State = EditorMenuState;

// True only while the window shows the material totals page. MnExp3 is enabled by this test alone;
// MnExp2 also needs orderPrintable.
bool materialTotalsShown(const State& s)
{
    return s.page == State::Page::MaterialTotals;
}

// Builds a 編集 command whose enabled rule is editItemAllowed for `item` over the edit facts held in
// the menu state. The lambda captures `item` by value, so it still holds it after this call
// returns. The id is read as Latin-1 and the Japanese caption as UTF-8. No action is set here:
// editorCommandList attaches it by id.
EditorCommand editItem(const char* id, const char* caption, EditItem item, QKeySequence keys)
{
    return {.id = QString::fromLatin1(id),
        .caption = QString::fromUtf8(caption),
        .shortcut = keys,
        .enabledWhen = [item](const State& s) { return editItemAllowed(item, s.edit); }};
}

} // namespace

// Most entries have no rule of their own. MnInpMei needs the detail page while browsing, and
// MnExp2 and MnExp3 need the material totals page. Close1 answers to two shortcuts, Ctrl+F4 and
// Ctrl+W.
std::vector<EditorCommand> fileMenuCommands()
{
    return {
        {.id = "New1", .caption = "新規作成(&N)", .shortcut = Qt::CTRL | Qt::Key_N},
        {.id = "Open1", .caption = "開く(&O)...", .shortcut = Qt::CTRL | Qt::Key_O},
        {.id = "Open2", .caption = "一覧で開く(&I)...", .shortcut = Qt::CTRL | Qt::Key_I},
        {.id = "Close1",
            .caption = "閉じる(&W)",
            .shortcut = Qt::CTRL | Qt::Key_F4,
            .otherShortcut = Qt::CTRL | Qt::Key_W},
        {.id = "Save1", .caption = "上書き保存(&S)", .shortcut = Qt::CTRL | Qt::Key_S},
        {.id = "SaveAs1", .caption = "名前を付けて保存(&A)..."},
        {.id = "N11", .caption = "見積書変換(&C)..."},
        {.id = "N15", .caption = "ﾚﾎﾟｰﾄﾌｧｲﾙを展開(&R)..."},
        {.id = "MnExp", .caption = "見積書ﾃｷｽﾄ出力(&E)..."},
        {.id = "MnInpMei",
            .caption = "見積明細ﾃｷｽﾄ入力(&T)...",
            .enabledWhen = [](const State& s) { return s.detailPage() && s.browsing; }},
        {.id = "N16", .caption = "ｴｸｾﾙﾌｧｲﾙ出力(&F)..."},
        {.id = "MnExp2",
            .caption = "発注書ﾃｷｽﾄ出力(&H)...",
            .enabledWhen
            = [](const State& s) { return materialTotalsShown(s) && s.orderPrintable; }},
        {.id = "MnExp3",
            .caption = "材料集計表ﾃｷｽﾄ出力(&Z)...",
            .enabledWhen = &materialTotalsShown},
        {.id = "Print1", .caption = "ﾌﾟﾘﾝﾀ設定(&U)..."},
        {.id = "PrintSetup1", .caption = "印刷(&P)...", .shortcut = Qt::CTRL | Qt::Key_P},
        {.id = "Send1", .caption = "送信(&D)..."},
        {.id = "Exit1", .caption = "終了(&X)", .shortcut = Qt::CTRL | Qt::Key_Q},
    };
}

// The six standard edits go through editItem. Delete1 and SelectAll1 pass an empty key sequence,
// so they have no shortcut. M1 is enabled only while browsing.
std::vector<EditorCommand> editMenuCommands()
{
    return {
        editItem("Undo1", "元に戻す(&U)", EditItem::Undo, Qt::CTRL | Qt::Key_Z),
        editItem("Cut1", "切り取り(&T)", EditItem::Cut, Qt::CTRL | Qt::Key_X),
        editItem("Copy1", "ｺﾋﾟｰ(&C)", EditItem::Copy, Qt::CTRL | Qt::Key_C),
        editItem("Paste1", "貼り付け(&P)", EditItem::Paste, Qt::CTRL | Qt::Key_V),
        editItem("Delete1", "削除(&D)", EditItem::Delete, {}),
        editItem("SelectAll1", "すべて選択(&A)", EditItem::SelectAll, {}),
        {.id = "M1",
            .caption = "数量0の明細行を削除(&M)",
            .enabledWhen = [](const State& s) { return s.browsing; }},
        {.id = "MnCopy2", .caption = "見積書を複製(&F)"},
    };
}

// Calls each part in list order and moves its commands into one vector. The result keeps the order
// of the parts, then each part's own order. The range-for keeps the temporary vector from part()
// alive through the inner loop, so its elements can be moved out.
std::vector<EditorCommand> joinCommands(
    std::initializer_list<std::vector<EditorCommand> (*)()> parts)
{
    std::vector<EditorCommand> list;
    for (auto part : parts) {
        for (EditorCommand& command : part())
            list.push_back(std::move(command));
    }
    return list;
}

// Each id in the joined list is looked up in `actions`. An id with no entry keeps its action
// unset. An entry whose id is in no part is never used.
std::vector<EditorCommand> editorCommandList(const EditorActions& actions)
{
    std::vector<EditorCommand> list = joinCommands(
        {&fileMenuCommands, &editMenuCommands, &estimateMenuCommands, &rangeMenuCommands});
    for (EditorCommand& command : list) {
        const auto found = actions.find(command.id);
        if (found != actions.end())
            command.action = found->second;
    }
    return list;
}

} // namespace rova::editor
