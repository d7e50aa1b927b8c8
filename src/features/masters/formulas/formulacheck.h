#pragma once

#include <QString>

namespace rova::masters {

/// The letters a formula may name: each one operand of the formula's kind.
enum class FormulaKind {
    Item, ///< calculation formulas (Q6KIS): A to T and V
    Compound, ///< compound unit-price formulas (Q6FUK): A to M and Q to V
};

/// Whether `letter` (a capital) is an operand of formulas of `kind`.
bool isFormulaLetter(FormulaKind kind, QChar letter);

/// CheckItemFormula and CheckCompoundFormula: true when `formula` (upper-cased) is wrong: a
/// character outside the alphabet, unbalanced parentheses, a bad first character, a character
/// followed by one that may not follow it, or a division by a literal zero. The formula's
/// evaluation is the estimate engine's; this only keeps out what could never be evaluated.
bool CheckFormula(FormulaKind kind, const QString& formula);
inline bool CheckItemFormula(const QString& formula)
{
    return CheckFormula(FormulaKind::Item, formula);
}
inline bool CheckCompoundFormula(const QString& formula)
{
    return CheckFormula(FormulaKind::Compound, formula);
}

} // namespace rova::masters
