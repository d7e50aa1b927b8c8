#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace rova::model {

/// The warning shown when an arithmetic input divides by zero.
inline constexpr QStringView DivisionByZeroMessage = u"ぜろで割ろうとした";

/// Why an arithmetic input gave no value.
enum class FormulaError {
    None,
    Malformed, ///< FormulaHasError rejects the text
    DivisionByZero, ///< a divisor (or a whole group used as one) is zero
    Overflow, ///< a group or the result is beyond the range of a double
};

/// The value of an arithmetic input, or why there is none. A caller refuses
/// the input on any error and keeps its old value.
struct FormulaResult {
    double value = 0;
    FormulaError error = FormulaError::None;

    bool ok() const { return error == FormulaError::None; }
};

/// Receives the warning text of a failed evaluation, so that the caller
/// decides how it is shown (the editor shows it as a warning box).
using FormulaWarningSink = std::function<void(const QString&)>;

/// True when `text` must not be evaluated: anything but numbers, the four
/// operators and matched parentheses, operators side by side, a sign anywhere
/// but at the start or after "(", more than ten groups, or an empty text.
bool FormulaHasError(QStringView text);

/// Evaluates an arithmetic input such as 12.5*3+(2-0.5)*4: innermost groups
/// first, left to right; * and / bind tighter than + and -. A division by zero
/// fails the whole evaluation and, when `warning` is given, passes it
/// DivisionByZeroMessage.
FormulaResult EvaluateFormula(QStringView text, const FormulaWarningSink& warning = {});

/// Evaluates the stretch of `text` from `first` to `last` (1-based, both
/// included), which must hold no parentheses; otherwise as EvaluateFormula.
FormulaResult EvaluateFlatFormula(
    QStringView text, int first, int last, const FormulaWarningSink& warning = {});

} // namespace rova::model
