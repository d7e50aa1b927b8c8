#pragma once

#include "model/formulaevaluator.h"

#include <QString>

#include <optional>

namespace rova::editor {

/// Arithmetic entry in number cells (quantities, prices, the cover page's labour rates): the
/// user may type an expression, and a text that opens with an operator continues the cell's
/// current value, so "+5" on 10 gives 15.
class CellArithmetic {
public:
    /// The text to evaluate: `typed` itself, or, when it opens with "*", "+", "-" or "/",
    /// the current value (0 when there is none) written as a number followed by `typed`.
    static QString continued(const QString& typed, std::optional<double> current);

    /// Whether `typed` is arithmetic to evaluate (an expression, or a continuation of the
    /// current value) rather than a plain decimal number as it stands.
    static bool isArithmetic(const QString& typed);

    /// The value of `typed` on `current`. Malformed when FormulaHasError rejects the text;
    /// a division by zero is an error as well (no warning is shown here).
    static model::FormulaResult evaluate(const QString& typed, std::optional<double> current);
};

} // namespace rova::editor
