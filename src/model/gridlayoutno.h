#pragma once

namespace rova::model {

/// The number of a column layout of the editor's detail grid. The numbers are
/// stored in estimate files and in the grid-layout table, so they are fixed.
enum GridLayoutNo : int {
    glEstimate = 1, ///< 見積書
    glInvoice = 2, ///< 請求書
    glCompoundInput = 4, ///< 複合単価入力用
    glUser1 = 11, ///< user patterns 1 to 5 (ユーザーパターン1 …)
    glUser2 = 12,
    glUser3 = 13,
    glUser4 = 14,
    glUser5 = 15,
};

/// True for the layouts of user patterns 1 to 5.
constexpr bool isUserPattern(GridLayoutNo layout)
{
    return layout >= glUser1 && layout <= glUser5;
}

/// The pattern number 1 to 5 of a user-pattern layout.
constexpr int userPatternNumber(GridLayoutNo layout)
{
    return layout - glUser1 + 1;
}

/// True when `value` is one of the layout numbers above.
constexpr bool isGridLayoutNo(int value)
{
    return value == glEstimate || value == glInvoice || value == glCompoundInput
        || (value >= glUser1 && value <= glUser5);
}

} // namespace rova::model
