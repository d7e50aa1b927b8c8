/*
 * Keeps out formulas that could never be evaluated. CheckFormula runs its checks in a fixed order
 * and returns true at the first failure: the alphabet (through isFormulaLetter for letters), the
 * parenthesis counts, the first character, each adjacent pair through mayFollow, and finally a
 * literal zero divisor. An empty formula passes every check.
 */
#include "features/masters/formulas/formulacheck.h"

namespace rova::masters {

namespace {

const QString kOperators = QStringLiteral("()*+-./");

bool isDigit(QChar c)
{
    // ASCII digits only.
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Letters must be capitals, so lower case is refused here; callers upper-case the formula first.
bool allowed(FormulaKind kind, QChar c)
{
    return kOperators.contains(c) || isDigit(c) || (isLetter(c) && isFormulaLetter(kind, c));
}

bool parenthesesBalance(const QString& formula)
{
    // Compares counts only: "(A" fails, while "A)+(B" passes this check.
    return formula.count(u'(') == formula.count(u')');
}

/// Whether `next` may follow `c`: operands alternate with operators, a sign may open an
/// operand, a point is followed by a digit.
bool mayFollow(QChar c, QChar next)
{
    const bool operand = isDigit(next) || isLetter(next);
    switch (c.unicode()) {
    case u'(':
        return !QStringLiteral(")*+./").contains(next);
    case u')':
        return next != u'(' && next != u'.' && !operand;
    case u'*':
    case u'/':
        return !QStringLiteral(")*/").contains(next);
    case u'+':
    case u'-':
        return !QStringLiteral(")*+-./").contains(next);
    case u'.':
        return isDigit(next);
    default:
        // For example, "2A" is refused because a digit may not be followed by a letter, and "A2"
        // is refused because a letter may not be followed by an operand.
        if (isDigit(c))
            return next != u'(' && !isLetter(next);
        return next != u'(' && next != u'.' && !operand; // a letter
    }
}

/// A literal zero divisor: after the first "/0" no digit 1 to 9 follows anywhere.
bool dividesByZero(const QString& formula)
{
    const qsizetype slash = formula.indexOf(QStringLiteral("/0"));
    if (slash < 0)
        return false;
    // Any later digit from 1 to 9, anywhere in the formula, clears it: "A/0.5" passes because '5'
    // follows, while "A/0+B" is refused.
    for (qsizetype i = slash + 1; i < formula.size(); ++i) {
        if (formula[i] >= u'1' && formula[i] <= u'9')
            return false;
    }
    return true;
}

} // namespace

bool isFormulaLetter(FormulaKind kind, QChar letter)
{
    if (kind == FormulaKind::Item)
        return (letter >= u'A' && letter <= u'T') || letter == u'V';
    // Item formulas leave out U and W to Z; compound formulas leave out N, O, P and W to Z.
    return (letter >= u'A' && letter <= u'M') || (letter >= u'Q' && letter <= u'V');
}

bool CheckFormula(FormulaKind kind, const QString& formula)
{
    for (QChar c : formula) {
        if (!allowed(kind, c))
            return true;
    }
    if (!parenthesesBalance(formula))
        return true;
    if (!formula.isEmpty() && QStringLiteral(")*+-./").contains(formula.front()))
        return true;
    for (qsizetype i = 0; i + 1 < formula.size(); ++i) {
        if (!mayFollow(formula[i], formula[i + 1]))
            return true;
    }
    return dividesByZero(formula);
}

} // namespace rova::masters
