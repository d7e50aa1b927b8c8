#include "model/formulaevaluator.h"

#include "model/formulasyntax.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace rova::model {

namespace {

using Tokens = std::vector<FormulaToken>;
using TokenSpan = std::span<const FormulaToken>;

// Stretches are evaluated in extended precision; a failed one (only a
// division by zero can fail once the form was checked) gives no value.
using FlatValue = std::optional<long double>;

// Reads one operand at `pos`: a number, with its sign when the stretch starts
// with one.
long double readFactor(TokenSpan tokens, std::size_t& pos)
{
    const bool negative = tokens[pos].isOperator('-');
    if (tokens[pos].kind == FormulaToken::Kind::Operator)
        ++pos;
    const long double value = tokens[pos++].value;
    return negative ? -value : value;
}

// Reads factors joined by * and / from left to right.
FlatValue readTerm(TokenSpan tokens, std::size_t& pos)
{
    long double term = readFactor(tokens, pos);
    while (pos < tokens.size() && (tokens[pos].isOperator('*') || tokens[pos].isOperator('/'))) {
        const bool divide = tokens[pos++].op == '/';
        const long double factor = readFactor(tokens, pos);
        if (divide && factor == 0)
            return std::nullopt;
        term = divide ? term / factor : term * factor;
    }
    return term;
}

// Adds up the terms of a stretch without parentheses.
FlatValue evaluateFlat(TokenSpan tokens)
{
    long double total = 0;
    bool negateTerm = false;
    for (std::size_t pos = 0; pos < tokens.size();) {
        const FlatValue term = readTerm(tokens, pos);
        if (!term)
            return std::nullopt;
        total += negateTerm ? -*term : *term;
        if (pos < tokens.size())
            negateTerm = tokens[pos++].op == '-';
    }
    return total;
}

FormulaResult failure(FormulaError error, const FormulaWarningSink& warning)
{
    if (error == FormulaError::DivisionByZero && warning)
        warning(DivisionByZeroMessage.toString());
    return {0, error};
}

// The value of a stretch as a double, the precision a group result is kept in.
FormulaResult toDouble(const FlatValue& value, const FormulaWarningSink& warning)
{
    if (!value)
        return failure(FormulaError::DivisionByZero, warning);
    const auto result = static_cast<double>(*value);
    if (!std::isfinite(result))
        return failure(FormulaError::Overflow, warning);
    return {result, FormulaError::None};
}

// Replaces the first closed group (the last "(" before the first ")") by its
// value and gives that group's result; empty when no group is left.
std::optional<FormulaResult> collapseInnermostGroup(
    Tokens& tokens, const FormulaWarningSink& warning)
{
    const auto isClose = [](const FormulaToken& t) { return t.kind == FormulaToken::Kind::Close; };
    const auto close = std::find_if(tokens.begin(), tokens.end(), isClose);
    if (close == tokens.end())
        return std::nullopt;
    const auto isOpen = [](const FormulaToken& t) { return t.kind == FormulaToken::Kind::Open; };
    const auto open
        = std::find_if(std::make_reverse_iterator(close), tokens.rend(), isOpen).base() - 1;
    const FormulaResult group = toDouble(evaluateFlat(TokenSpan(open + 1, close)), warning);
    *open = FormulaToken::number(group.value);
    tokens.erase(open + 1, close + 1);
    return group;
}

bool isParenthesis(const FormulaToken& token)
{
    return token.kind == FormulaToken::Kind::Open || token.kind == FormulaToken::Kind::Close;
}

} // namespace

bool FormulaHasError(QStringView text)
{
    return !checkedFormulaTokens(text);
}

FormulaResult EvaluateFormula(QStringView text, const FormulaWarningSink& warning)
{
    std::optional<Tokens> tokens = checkedFormulaTokens(text);
    if (!tokens)
        return failure(FormulaError::Malformed, warning);
    while (const std::optional<FormulaResult> group = collapseInnermostGroup(*tokens, warning)) {
        if (!group->ok())
            return *group;
    }
    return toDouble(evaluateFlat(*tokens), warning);
}

FormulaResult EvaluateFlatFormula(
    QStringView text, int first, int last, const FormulaWarningSink& warning)
{
    if (first < 1 || last < first || last > text.size())
        return failure(FormulaError::Malformed, warning);
    const std::optional<Tokens> tokens
        = checkedFormulaTokens(text.mid(first - 1, last - first + 1));
    if (!tokens || std::any_of(tokens->begin(), tokens->end(), isParenthesis))
        return failure(FormulaError::Malformed, warning);
    return toDouble(evaluateFlat(*tokens), warning);
}

} // namespace rova::model
