/*
 * Splits an arithmetic input into tokens and checks its form in two passes. tokenize cuts the text
 * into numbers, operators and parentheses. FormCheck then walks those tokens as an automaton whose
 * state tracks whether an operand is due, whether a sign may come, and the depth and count of
 * groups. checkedFormulaTokens hands back the tokens only when both passes accept the whole text.
 */
#include "model/formulasyntax.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace rova::model {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isNumberChar(QChar c)
{
    return isDigit(c) || c == u'.';
}
bool isOperatorChar(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

// Reads the number starting at `pos` (a run of digits and points) and moves
// `pos` past it.
std::optional<long double> readNumber(QStringView text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isNumberChar(text[pos]))
        ++pos;
    // The run holds only digits and points, so the Latin-1 conversion loses nothing.
    const std::string run = text.mid(start, pos - start).toLatin1().toStdString();
    const auto points = std::count(run.begin(), run.end(), '.');
    // Refuses two points, or a run made only of points such as ".", whose size equals its point
    // count.
    if (points > 1 || run.size() == std::size_t(points))
        return std::nullopt;
    long double value = 0;
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    // from_chars must consume the whole run; a value it cannot represent fails through its error
    // code.
    if (error != std::errc() || end != run.data() + run.size())
        return std::nullopt;
    return value;
}

std::optional<FormulaToken> symbolToken(QChar c)
{
    if (isOperatorChar(c))
        return FormulaToken{FormulaToken::Kind::Operator, char(c.unicode()), 0};
    if (c == u'(')
        return FormulaToken{FormulaToken::Kind::Open, 0, 0};
    if (c == u')')
        return FormulaToken{FormulaToken::Kind::Close, 0, 0};
    return std::nullopt;
}

std::optional<std::vector<FormulaToken>> tokenize(QStringView text)
{
    std::vector<FormulaToken> tokens;
    for (qsizetype pos = 0; pos < text.size();) {
        if (isNumberChar(text[pos])) {
            const std::optional<long double> value = readNumber(text, pos);
            if (!value)
                return std::nullopt;
            tokens.push_back(FormulaToken::number(*value));
            continue;
        }
        // Any other character, a blank included, makes the whole text malformed.
        const std::optional<FormulaToken> symbol = symbolToken(text[pos++]);
        if (!symbol)
            return std::nullopt;
        tokens.push_back(*symbol);
    }
    return tokens;
}

// Walks the tokens as a small automaton: an operand is expected at the start,
// after "(" (where a sign may come first) and after a binary operator.
class FormCheck {
public:
    bool accept(const FormulaToken& token)
    {
        if (m_expectOperand)
            return acceptOperandPosition(token);
        return acceptAfterOperand(token);
    }
    // The text must end after an operand with every group closed; an empty text fails because an
    // operand is expected from the start.
    bool complete() const { return !m_expectOperand && m_depth == 0; }

private:
    bool acceptOperandPosition(const FormulaToken& token)
    {
        switch (token.kind) {
        case FormulaToken::Kind::Number:
            m_expectOperand = false;
            return true;
        case FormulaToken::Kind::Open:
            ++m_depth;
            m_signAllowed = true;
            // Every "(" counts toward MaxFormulaGroups even after it closes, so "(1)+(2)" counts
            // two groups.
            return ++m_groups <= MaxFormulaGroups;
        case FormulaToken::Kind::Operator:
            // One sign, + or - only, where m_signAllowed is set (at the start or right after "("):
            // "--1" and "2*-1" fail.
            if (!m_signAllowed || (token.op != '+' && token.op != '-'))
                return false;
            m_signAllowed = false;
            return true;
        case FormulaToken::Kind::Close:
            return false;
        }
        return false;
    }

    bool acceptAfterOperand(const FormulaToken& token)
    {
        switch (token.kind) {
        case FormulaToken::Kind::Operator:
            m_expectOperand = true;
            // A binary operator withdraws the sign allowance, which only the start or "(" grants.
            m_signAllowed = false;
            return true;
        case FormulaToken::Kind::Close:
            // The old depth is compared, so a ")" with no open group fails.
            return m_depth-- > 0;
        case FormulaToken::Kind::Number:
        case FormulaToken::Kind::Open:
            return false;
        }
        return false;
    }

    bool m_expectOperand = true;
    bool m_signAllowed = true;
    int m_depth = 0;
    int m_groups = 0;
};

} // namespace

std::optional<std::vector<FormulaToken>> checkedFormulaTokens(QStringView text)
{
    std::optional<std::vector<FormulaToken>> tokens = tokenize(text);
    if (!tokens)
        return std::nullopt;
    FormCheck check;
    for (const FormulaToken& token : *tokens) {
        // The first token the automaton refuses makes the text malformed.
        if (!check.accept(token))
            return std::nullopt;
    }
    if (!check.complete())
        return std::nullopt;
    return tokens;
}

} // namespace rova::model
