// The estimate window's commands over line ranges and the current price or cost cell: 金額設定,
// 範囲処理, 単価・原価処理, 特殊行, 歩掛切換, 複合単価 and the grid popup's 範囲指定.

#include "features/editor/window/editorcommandlist.h"
#include "model/schema/fieldnames.h"

#include "model/engine/linekind.h"

namespace rova::editor {

namespace {

using State = EditorMenuState;

constexpr int kTaxLinesMode = 2; ///< fZSyori 2: tax entered as tax lines
constexpr int kFirstItemCode = model::MaxWorkItemNo + 1;

bool isColumn(const State& s, const char* field)
{
    return s.column.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

/// 範囲処理 works on the lines in line mode, or in table input while no line is edited.
bool rangesAllowed(const State& s)
{
    return s.detailPage() && s.hasLines && (s.lineMode() || s.browsing);
}

/// 単価・原価処理 works in the price or cost cell of an item line.
bool onPriceCell(const State& s)
{
    return s.detailPage() && (isColumn(s, fld::fMTan) || isColumn(s, fld::fMGen))
        && !model::isRangeLine(s.kind) && s.code >= kFirstItemCode;
}

/// The calculators, 雑材率 and the compound price give the cell a number: not on a price-text
/// line, which holds no price.
bool onNumberPriceCell(const State& s)
{
    return onPriceCell(s) && s.kind != model::LinePriceText;
}

/// 特殊行 works in the code column, where the typed code would be taken.
bool inCodeColumn(const State& s)
{
    return s.detailPage() && isColumn(s, fld::fHinCD);
}

EditorCommand rule(const char* id, const char* caption, controls::BasicCommandRule<State> when,
    QKeySequence keys = {})
{
    return {.id = QString::fromLatin1(id),
        .caption = QString::fromUtf8(caption),
        .shortcut = keys,
        .enabledWhen = std::move(when)};
}

std::vector<EditorCommand> rangeItems()
{
    std::vector<EditorCommand> commands{rule("MnHani", "範囲処理(&C)", &rangesAllowed)};
    for (const auto& [id, caption] :
        {std::pair{"SMnSort1", "ｿｰﾄ(&S)..."}, {"MnTanHen", "単価一括変換(&T)..."},
            {"MnGenHen", "原価一括変換(&G)..."}, {"MnSuHen", "数量一括変換(&K)..."},
            {"MnMSuHen", "見積数量一括変換(&M)..."}, {"MnGSuHen", "原価数量一括変換(&N)..."},
            {"MnKakeHen", "歩掛一括変換(&B)..."}, {"MnEdHat", "発注先一括入力(&H)..."}})
        commands.push_back(rule(id, caption, &rangesAllowed));
    return commands;
}

std::vector<EditorCommand> priceItems()
{
    std::vector<EditorCommand> commands{rule("MnTan", "単価・原価処理(&T)", &onPriceCell),
        rule("MnZai1", "雑材率１(&1)", &onNumberPriceCell),
        rule("MnZai2", "雑材率２(&2)", &onNumberPriceCell),
        rule("MnRoum", "労務費(&R)...", &onNumberPriceCell, Qt::SHIFT | Qt::Key_F2),
        rule("MnKei", "合計×％(&S)...", &onNumberPriceCell, Qt::SHIFT | Qt::Key_F4),
        rule("MnHaniP", "範囲×％(&C)...", &onNumberPriceCell, Qt::SHIFT | Qt::Key_F5)};
    for (const auto& [id, caption] :
        {std::pair{"MnSelFuku", "複合単価に変更(&F)..."}, {"MnKinP", "金額×％(&K)..."},
            {"MnTanP", "単価×％(&T)..."}, {"MnGenP", "原価×％(&G)..."},
            {"MnTeiP", "定価×％(&Ａ)..."}, {"MnKakeP", "歩掛×(&B)..."}})
        commands.push_back(rule(id, caption, &onNumberPriceCell));
    EditorCommand priceText = rule("MnTMoji", "単価文字(&M)",
        [](const State& s) { return onPriceCell(s) && isColumn(s, fld::fMTan); });
    priceText.checkable = true;
    priceText.checkedWhen = [](const State& s) { return s.kind == model::LinePriceText; };
    commands.push_back(std::move(priceText));
    return commands;
}

std::vector<EditorCommand> specialLineItems()
{
    return {rule("MnToksyu", "特殊行(&G)", &inCodeColumn),
        rule("MnSyou", "小計行(&S)", [](const State& s) { return inCodeColumn(s) && s.hasLines; }),
        rule("MnZei", "消費税行(&Z)",
            [](const State& s) {
                return inCodeColumn(s) && s.hasLines && s.taxMode == kTaxLinesMode;
            }),
        rule("MnRem", "注釈行(&R)", &inCodeColumn), rule("MnNyu", "入金行(&N)", [](const State& s) {
            return inCodeColumn(s) && s.invoice && s.paymentInputMode == 0;
        })};
}

std::vector<EditorCommand> singleItems()
{
    EditorCommand compound{.id = "MnFuk",
        .caption = "複合単価(&F)",
        .checkable = true,
        .checkedWhen = [](const State& s) { return s.switches.compoundPrices; }};
    return {rule("MnKin", "金額設定(&S)...",
                [](const State& s) { return s.detailPage() && s.browsing; }),
        rule("MnKake", "歩掛切換(&B)",
            [](const State& s) { return s.detailPage() && s.hasLines && isColumn(s, fld::fKake); }),
        std::move(compound), rule("MnHani2", "範囲指定(&H)", [](const State& s) {
            return s.gridFocused && s.lineMode() && s.lineNo > 0 && s.browsing;
        })};
}

} // namespace

std::vector<EditorCommand> rangeMenuCommands()
{
    return joinCommands({&rangeItems, &priceItems, &specialLineItems, &singleItems});
}

} // namespace rova::editor
