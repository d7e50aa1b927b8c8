#pragma once

namespace rova::model {

/// Kind of a detail line (field fGyoKu).
enum LineKind : int {
    LineNormal = 0,
    LineCompound = 1, ///< compound unit price 複合単価
    LineFormula = 2, ///< calculation formula 計算式
    LineAutoFormula = 3, ///< automatic formula 自動計算式
    LineTax = 4, ///< consumption tax over a range of lines
    LineSubtotal = 5, ///< subtotal over a range of lines
    LineNote = 6,
    LinePriceText = 7, ///< price text line (単価文字): a text in the place of its price, so no price and no amount
    LineItemTitle = 8,
    LinePayment = 11,
};

/// Codes of the special lines (field fHinCD); they are neither references nor items.
enum SpecialLineCode : int {
    SpecialItemTitle = 91000,
    SpecialSubtotal = 91001,
    SpecialTax = 91002,
    SpecialNote = 91003,
    SpecialPayment = 91004,
};

/// The highest work-item number.
inline constexpr int MaxWorkItemNo = 999;
/// Parent number of a detached work item.
inline constexpr int DetachedParentNo = 1000;
/// Item kinds from this one on are expense kinds (their class comes from the code ranges).
inline constexpr int FirstExpenseItemKind = 9900;

/// A line refers to a work item only when its code is 1 to 999; an empty or 0 code never does.
constexpr bool isReferenceCode(int code)
{
    return code >= 1 && code <= MaxWorkItemNo;
}

constexpr bool isSpecialCode(int code)
{
    return code >= SpecialItemTitle && code <= SpecialPayment;
}

/// An item line carries an item code (1000 and above), special lines excluded.
constexpr bool isItemCode(int code)
{
    return code >= 1000 && !isSpecialCode(code);
}

/// The one rule for which lines add their amounts to work-item and header totals, used alike
/// by the roll-up, the whole recalculation and the consistency check.
constexpr bool countsInTotals(int kind)
{
    return (kind >= LineNormal && kind <= LineTax) || kind == LinePriceText;
}

constexpr bool isRangeLine(int kind)
{
    return kind == LineTax || kind == LineSubtotal;
}

constexpr bool isFormulaKind(int kind)
{
    return kind == LineFormula || kind == LineAutoFormula;
}

} // namespace rova::model
