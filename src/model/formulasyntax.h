#pragma once

#include <QStringView>

#include <optional>
#include <vector>

namespace rova::model {

/// One token of an arithmetic input text: a number (or the value of a group
/// already evaluated), one of the operators + - * /, or a parenthesis.
struct FormulaToken {
    enum class Kind { Number, Operator, Open, Close };

    Kind kind = Kind::Number;
    char op = 0; ///< '+', '-', '*' or '/' for operators
    long double value = 0; ///< the value of a number

    static FormulaToken number(long double value) { return {Kind::Number, 0, value}; }
    bool isOperator(char c) const { return kind == Kind::Operator && op == c; }
};

/// The most parenthesised groups one text may hold.
inline constexpr int MaxFormulaGroups = 10;

/// Splits an arithmetic text into tokens and checks its form: numbers of ASCII
/// digits with at most one decimal point, binary operators between operands, a
/// sign only at the start of the text or right after "(", parentheses that
/// open before they close and match, at most MaxFormulaGroups groups. Empty
/// when the text is malformed.
std::optional<std::vector<FormulaToken>> checkedFormulaTokens(QStringView text);

} // namespace rova::model
