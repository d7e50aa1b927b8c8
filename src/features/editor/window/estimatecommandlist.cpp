// The 見積書 menu's commands of an estimate window: the pages, the moves through the work
// items, the input modes, the items on the current line and the shown work item, the
// breakdown print flags and the detail patterns.

#include "features/editor/window/editorcommandlist.h"

#include "model/engine/linekind.h"

namespace rova::editor {

namespace {

using State = EditorMenuState;

// Codes up to model::MaxWorkItemNo name work items, so a current line whose code is MaxWorkItemNo
// + 1 or more holds an item rather than a work item.
constexpr int kFirstItemCode = model::MaxWorkItemNo + 1;

/// The subtotal and tax lines have no properties of their own.
bool hasProperties(const State& s)
{
    // Holds only on the detail page, in line mode, with lines shown. Switching 表形式で入力 on turns
    // both 明細ﾌﾟﾛﾊﾟﾃｨ commands off.
    return s.detailPage() && s.hasLines && s.lineMode() && s.code >= kFirstItemCode
        && s.code != model::SpecialSubtotal && s.code != model::SpecialTax;
}

bool browsing(const State& s)
{
    return s.browsing;
}

bool onDetailPage(const State& s)
{
    return s.detailPage();
}

std::vector<EditorCommand> pageAndMoveCommands()
{
    // K2, K3 and K5 switch pages with F10 to F12 and set no enabledWhen. 上の階層へ needs a shown work
    // item above 0, the top level being 0. 下の階層へ needs a current line that refers to a sub-item.
    // Both also need the detail page while browsing.
    return {
        {.id = "K2", .caption = "表紙(&H)", .shortcut = Qt::Key_F10},
        {.id = "K3", .caption = "明細(&M)", .shortcut = Qt::Key_F11},
        {.id = "K5", .caption = "材料集計(&Z)", .shortcut = Qt::Key_F12},
        {.id = "K6", .caption = "金額表示(&K)", .enabledWhen = &browsing},
        {.id = "MnYokoMax", .caption = "横幅を最大(&Y)"},
        {.id = "MnUeKai",
            .caption = "上の階層へ(&U)",
            .shortcut = Qt::CTRL | Qt::Key_U,
            .enabledWhen
            = [](const State& s) { return s.detailPage() && s.browsing && s.shownWorkItem > 0; }},
        {.id = "MnSitaKai",
            .caption = "下の階層へ(&D)",
            .shortcut = Qt::CTRL | Qt::Key_D,
            .enabledWhen
            = [](const State& s) { return s.detailPage() && s.browsing && s.onReferenceLine; }},
        {.id = "K11", .caption = "再計算(&R)", .enabledWhen = &browsing},
    };
}

std::vector<EditorCommand> modeCommands()
{
    // 表形式で入力 can be switched only while browsing, and its check follows switches.tableInput.
    // 複合単価一括修正 and ｵｰﾄﾏｽﾀ set a check but no enabledWhen.
    return {
        {.id = "MnDEdit",
            .caption = "表形式で入力(&N)",
            .enabledWhen = &browsing,
            .checkable = true,
            .checkedWhen = [](const State& s) { return s.switches.tableInput; }},
        {.id = "MnMEdit", .caption = "明細ﾌﾟﾛﾊﾟﾃｨ(&1)", .enabledWhen = &hasProperties},
        {.id = "MnFuEdit",
            .caption = "複合単価一括修正(&P)",
            .checkable = true,
            .checkedWhen = [](const State& s) { return s.switches.compoundEdit; }},
        {.id = "MnJyo", .caption = "条件名変更(&J)..."},
        {.id = "MnAuto",
            .caption = "ｵｰﾄﾏｽﾀ(&E)",
            .checkable = true,
            .checkedWhen = [](const State& s) { return s.switches.autoMaster; }},
    };
}

std::vector<EditorCommand> lineAndWorkItemCommands()
{
    return {
        {.id = "MnTou",
            .caption = "品登録(&L)...",
            .enabledWhen =
                [](const State& s) {
                    // 品登録 works on an item line in line mode, or in table input while no line is
                    // being edited.
                    return s.detailPage() && s.hasLines && (s.lineMode() || s.browsing)
                        && s.code >= kFirstItemCode;
                }},
        {.id = "MnKuri",
            .caption = "請求繰越処理(&I)...",
            .enabledWhen = [](const State& s) { return s.invoice; }},
        {.id = "MnURL1",
            .caption = "URLのﾍﾟｰｼﾞを開く(&W)",
            .enabledWhen = [](const State& s) { return s.detailPage() && s.hasLines; }},
        {.id = "MnHSet", .caption = "明細ﾍｯﾀﾞ選択(&A)...", .enabledWhen = &onDetailPage},
        {.id = "MnLayout",
            .caption = "明細ﾚｲｱｳﾄ選択(&X)...",
            .enabledWhen = [](const State& s) { return s.detailPage() && s.shownWorkItem != 0; }},
        {.id = "MnPEdit2", .caption = "明細ﾌﾟﾛﾊﾟﾃｨ(&M)", .enabledWhen = &hasProperties},
    };
}

/// 工事項目内訳印刷設定: the flag of a work item below the top, shown on the detail page.
std::vector<EditorCommand> breakdownCommands()
{
    // The one rule shared by 印刷する and 印刷しない. The two form radio group MnPrtFlg and are checked by
    // breakdownPrinted and by its negation, so exactly one of them shows checked. 印刷する also starts
    // checked.
    const auto applies = [](const State& s) { return s.breakdownApplies && s.detailPage(); };
    return {
        {.id = "MnPrtFlg", .caption = "工事項目内訳印刷設定(&2)..."},
        {.id = "MnPrtYes",
            .caption = "印刷する(&Y)",
            .enabledWhen = applies,
            .checkable = true,
            .checked = true,
            .checkedWhen = [](const State& s) { return s.breakdownPrinted; },
            .radioGroup = "MnPrtFlg"},
        {.id = "MnPrtNo",
            .caption = "印刷しない(&N)",
            .enabledWhen = applies,
            .checkable = true,
            .checkedWhen = [](const State& s) { return !s.breakdownPrinted; },
            .radioGroup = "MnPrtFlg"},
        {.id = "A1", .caption = "全て印刷する(&A)"},
    };
}

/// 明細表示切換: not for an invoice, nor in 複合単価一括修正.
std::vector<EditorCommand> patternCommands()
{
    std::vector<EditorCommand> commands{
        {.id = "MnZaiTan",
            .caption = "材料集計単価変更(&O)...",
            .enabledWhen =
                [](const State& s) {
                    // Needs the material totals page and a row there whose price can change.
                    return s.page == State::Page::MaterialTotals && s.materialPriceChangeable;
                }},
        {.id = "MnMeiPat",
            .caption = "明細表示切換(&Q)",
            .enabledWhen = [](const State& s) { return !s.invoice && !s.switches.compoundEdit; }},
    };
    // Builds six radio items, MnPat0 to MnPat5. For example, n 0 gives 通常(&0) and n 3 gives
    // ユーザーパターン3(&3) with id MnPat3. Each lambda captures its own n by value and checks itself when
    // switches.pattern equals that n. Only MnPat0 starts checked.
    for (int n = 0; n <= 5; ++n) {
        commands.push_back({.id = QStringLiteral("MnPat%1").arg(n),
            .caption = n == 0 ? QStringLiteral("通常(&0)")
                              : QStringLiteral("ユーザーパターン%1(&%1)").arg(n),
            .checkable = true,
            .checked = n == 0,
            .checkedWhen = [n](const State& s) { return s.switches.pattern == n; },
            .radioGroup = "MnMeiPat"});
    }
    // 明細表示設定 comes after the six pattern items.
    commands.push_back({.id = "K4", .caption = "明細表示設定(&V)..."});
    return commands;
}

} // namespace

std::vector<EditorCommand> estimateMenuCommands()
{
    // The five groups are handed to joinCommands in this order: pages and moves first, patterns
    // last.
    return joinCommands({&pageAndMoveCommands, &modeCommands, &lineAndWorkItemCommands,
        &breakdownCommands, &patternCommands});
}

} // namespace rova::editor
