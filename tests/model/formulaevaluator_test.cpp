/*
 * Tests the formula evaluator. Well-formed texts must evaluate to exact doubles. Malformed texts
 * must be flagged by FormulaHasError and fail as Malformed. A division by zero fails and reports
 * one warning to an optional sink, a result beyond the double range fails as Overflow, and
 * EvaluateFlatFormula evaluates a stretch of a text by position. FormulaGenerator builds random
 * well-formed texts, and ReferenceEvaluator computes their values from the grammar.
 * EvaluateFormula must agree with it bit for bit on 20000 of them.
 */
#include "model/formulaevaluator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

using rova::model::EvaluateFlatFormula;
using rova::model::EvaluateFormula;
using rova::model::FormulaError;
using rova::model::FormulaHasError;
using rova::model::FormulaResult;

namespace {

// Repeats the piece count times. For example, repeated("(1)+", 9) + "(1)" is ten one-digit groups
// summing to 10.
QString repeated(const char* piece, int count)
{
    return QString(QLatin1String(piece)).repeated(count);
}

struct ValueCase {
    QString text;
    double expected;
};

TEST(EvaluateFormula, EvaluatesWellFormedTexts)
{
    // Values are compared with EXPECT_EQ, so "0.1+0.2" must give exactly the double 0.3, not the
    // 0.30000000000000004 of plain double addition. A sign is allowed at the start of the text
    // ("+5", "-2*3") and inside a group ("2*(-3)").
    const ValueCase cases[] = {
        {"3+4*2", 11}, {"10/4-1", 1.5}, {"-2*3", -6}, {"((1+2))*3", 9}, {"2*(3+(4-1))", 12},
        {"12.5*3+(2-0.5)*4", 43.5}, {"1234567.891*1", 1234567.891},
        {"(1234567.891)*1", 1234567.891}, // groups keep double precision
        {"8/2/2", 2}, {"2-3-4", -5}, {"-(1+2)*3", -9}, {"2*(-3)", -6}, {"+5", 5}, {".5+1.", 1.5},
        {"0.1+0.2", 0.3}, {"007", 7}, {repeated("(1)+", 9) + "(1)", 10}, // ten groups
        {repeated("1+", 99) + "1", 100}, // far beyond 127 characters
    };
    for (const ValueCase& c : cases) {
        // Every text must pass the syntax check as well as evaluate, so the two functions accept
        // the same texts.
        EXPECT_FALSE(FormulaHasError(c.text)) << c.text.toStdString();
        const FormulaResult result = EvaluateFormula(c.text);
        EXPECT_EQ(result.error, FormulaError::None) << c.text.toStdString();
        EXPECT_EQ(result.value, c.expected) << c.text.toStdString();
    }
}

TEST(FormulaHasError, RejectsMalformedTexts)
{
    // A sign after an operator ("3--2", "2*-3") is rejected even though a leading sign is
    // accepted. Spaces, exponents, commas and full-width digits are rejected. Eleven groups fail
    // where ten pass, and a fault past character 127 is still found, so the check reads the whole
    // text.
    const QString texts[] = {
        "(1+2", "1+*2", "3--2", ")1(", "(1+2))", "2*-3", "", "1+", "*2", "/2", "2(3)", "(1)(2)",
        "()", "(-)", "1..2", "1.2.3", ".", "1 + 2", "1e5", "A0", "1,5", QStringLiteral("１+2"),
        repeated("(1)+", 10) + "(1)", // eleven groups
        repeated("1+", 70) + "1+*2", // the fault lies beyond character 127
    };
    for (const QString& text : texts) {
        EXPECT_TRUE(FormulaHasError(text)) << text.toStdString();
        EXPECT_EQ(EvaluateFormula(text).error, FormulaError::Malformed) << text.toStdString();
    }
}

TEST(EvaluateFormula, FailsADivisionByZeroAndPassesTheWarning)
{
    // The divisor may be zero literally, be computed as zero ("2-2"), or sit inside nested groups.
    // The sink gets exactly one warning each time, and FormulaHasError still passes, so it checks
    // syntax only.
    for (const char* text : {"5/0", "1+5/0", "0/0", "1/(2-2)", "(4/0.0)+1", "2*(3+(1/0))"}) {
        QStringList warnings;
        const FormulaResult result
            = EvaluateFormula(QString::fromLatin1(text), [&](const QString& w) { warnings << w; });
        EXPECT_EQ(result.error, FormulaError::DivisionByZero) << text;
        EXPECT_EQ(warnings, QStringList{QStringLiteral("ぜろで割ろうとした")}) << text;
        EXPECT_FALSE(FormulaHasError(QString::fromLatin1(text))) << text;
    }
}

TEST(EvaluateFormula, PassesNoWarningOtherwise)
{
    // The same counting sink is passed for a success and for a malformed text. The call without a
    // sink cannot reach it, so the count must stay 0.
    int warnings = 0;
    const auto count = [&](const QString&) { ++warnings; };
    EXPECT_TRUE(EvaluateFormula(u"1/4", count).ok());
    EXPECT_EQ(EvaluateFormula(u"1/", count).error, FormulaError::Malformed);
    EXPECT_EQ(EvaluateFormula(u"5/0").error, FormulaError::DivisionByZero); // no sink given
    EXPECT_EQ(warnings, 0);
}

TEST(EvaluateFormula, RefusesResultsBeyondTheRangeOfADouble)
{
    // huge is 10^400, a 1 followed by 400 zeros, beyond the largest double of about 1.8e308.
    const QString huge = "1" + QString(400, u'0');
    EXPECT_EQ(EvaluateFormula(huge + "*1").error, FormulaError::Overflow);
    // The group's value is kept as a double, so 10^400 inside parentheses already overflows before
    // the division.
    EXPECT_EQ(EvaluateFormula("1/(" + huge + ")").error, FormulaError::Overflow);
    // Within one stretch the numbers are not forced to double, so 10^400/10^400 is expected to
    // come out as 1.
    EXPECT_EQ(EvaluateFormula(huge + "/" + huge).value, 1); // fine in extended precision
}

TEST(EvaluateFlatFormula, EvaluatesAStretchWithoutParentheses)
{
    // Positions are 1-based and inclusive. In "1+(2*3.5)+4", positions 4 to 8 are "2*3.5", which
    // gives 7. Positions 3 to 9 take in the parentheses. Positions 1 to 2 end on an operator.
    // Position 0, an end past the length of 11, and a reversed span (5, 4) are all Malformed.
    const QString text = "1+(2*3.5)+4";
    EXPECT_EQ(EvaluateFlatFormula(text, 4, 8).value, 7);
    EXPECT_EQ(EvaluateFlatFormula(text, 1, 1).value, 1);
    EXPECT_EQ(EvaluateFlatFormula(text, 3, 9).error, FormulaError::Malformed); // holds a group
    EXPECT_EQ(EvaluateFlatFormula(text, 1, 2).error, FormulaError::Malformed);
    EXPECT_EQ(EvaluateFlatFormula(text, 0, 1).error, FormulaError::Malformed);
    EXPECT_EQ(EvaluateFlatFormula(text, 10, 12).error, FormulaError::Malformed);
    EXPECT_EQ(EvaluateFlatFormula(text, 5, 4).error, FormulaError::Malformed);
    // The stretch from 1 to 3 covers the whole of "7/0", and a zero divisor there fails as
    // DivisionByZero, not Malformed.
    EXPECT_EQ(EvaluateFlatFormula(u"7/0", 1, 3).error, FormulaError::DivisionByZero);
}

// A recursive-descent evaluator written from the grammar: expression := [sign]
// term {(+|-) term}, term := factor {(*|/) factor}, factor := number |
// "(" expression ")". Stretches are computed in extended precision and a
// group's value is kept as a double.
class ReferenceEvaluator {
public:
    explicit ReferenceEvaluator(std::string text)
        : m_text(std::move(text))
    {
    }

    std::optional<double> evaluate()
    {
        // A null value means a division by zero. A value that is not finite once it is narrowed to
        // double stands for Overflow.
        const std::optional<long double> value = expression();
        if (!value || !std::isfinite(static_cast<double>(*value)))
            return std::nullopt;
        return static_cast<double>(*value);
    }

private:
    // Returns '\0' past the end, so every operator loop stops there without a bounds check.
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }

    std::optional<long double> expression()
    {
        bool negative = false;
        // A sign is read only at the start of an expression, that is of the text or of a group. It
        // is passed to term so that it negates only the first factor.
        if (peek() == '+' || peek() == '-')
            negative = m_text[m_pos++] == '-';
        std::optional<long double> value = term(negative);
        while (value && (peek() == '+' || peek() == '-')) {
            const char op = m_text[m_pos++];
            const std::optional<long double> next = term(false);
            if (!next)
                return std::nullopt;
            *value = op == '+' ? *value + *next : *value - *next;
        }
        return value;
    }

    std::optional<long double> term(bool negateFirst)
    {
        std::optional<long double> value = factor();
        if (value && negateFirst)
            *value = -*value;
        while (value && (peek() == '*' || peek() == '/')) {
            const char op = m_text[m_pos++];
            const std::optional<long double> next = factor();
            // A division by exactly zero ends the whole evaluation with no value, as
            // EvaluateFormula's DivisionByZero does.
            if (!next || (op == '/' && *next == 0))
                return std::nullopt;
            *value = op == '*' ? *value * *next : *value / *next;
        }
        return value;
    }

    std::optional<long double> factor()
    {
        if (peek() == '(') {
            ++m_pos;
            const std::optional<long double> inner = expression();
            // The closing parenthesis is skipped unchecked, because the generator only builds
            // balanced texts.
            ++m_pos; // ")"
            if (!inner)
                return std::nullopt;
            // The inner value is narrowed to double and widened back, so a group carries only
            // double precision into the enclosing stretch.
            return static_cast<long double>(static_cast<double>(*inner));
        }
        long double value = 0;
        // The parse error is ignored, because generated numbers are always well formed.
        const auto [end, error]
            = std::from_chars(m_text.data() + m_pos, m_text.data() + m_text.size(), value);
        m_pos = end - m_text.data();
        return value;
    }

    std::string m_text;
    std::size_t m_pos = 0;
};

// Builds random well-formed texts of the allowed alphabet.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed)
        : m_random(seed)
    {
    }

    std::string next()
    {
        // The group count is reset per text, so no formula has more than ten groups, the most the
        // syntax check accepts.
        m_groups = 0;
        return expression(0);
    }

private:
    // Draws uniformly from 0 to below - 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    std::string number()
    {
        // "0" lets divisions by zero occur. "3." and ".25" test numbers with no digits after or
        // before the point.
        static const char* const shapes[] = {"0", "1", "2", "3", "7", "10", "12.5", "0.1", "0.3",
            "3.", ".25", "1234567.891", "99.99", "0.07", "4096"};
        return shapes[pick(std::size(shapes))];
    }

    std::string operand(int depth)
    {
        // A group is chosen one time in four, but only below depth 4 and while fewer than ten
        // groups have been made.
        if (depth < 4 && m_groups < 10 && pick(4) == 0) {
            ++m_groups;
            std::string group(1, '(');
            group += expression(depth + 1);
            group += ')';
            return group;
        }
        return number();
    }

    std::string expression(int depth)
    {
        static const char operators[] = "+-*/";
        // A sign is put in front one time in five, only at the start of an expression. No sign
        // ever follows an operator, which the syntax check would reject.
        std::string text = pick(5) == 0 ? std::string(1, "+-"[pick(2)]) : std::string();
        text += operand(depth);
        // Adds zero to four more operands, each after a random operator.
        for (int terms = pick(5); terms > 0; --terms) {
            text += operators[pick(4)];
            text += operand(depth);
        }
        return text;
    }

    std::mt19937 m_random;
    int m_groups = 0;
};

TEST(EvaluateFormula, AgreesWithARecursiveDescentEvaluation)
{
    // The fixed seed gives the same 20000 texts on every run, so a failure can be reproduced.
    FormulaGenerator generator(4711);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = generator.next();
        const QString formula = QString::fromStdString(text);
        ASSERT_FALSE(FormulaHasError(formula)) << text;
        const std::optional<double> expected = ReferenceEvaluator(text).evaluate();
        const FormulaResult result = EvaluateFormula(formula);
        // ok() is false for any error. Since every text passes the syntax check, a missing
        // expected value must match DivisionByZero or Overflow.
        ASSERT_EQ(result.ok(), expected.has_value()) << text;
        if (expected) {
            ASSERT_EQ(result.value, *expected) << text;
        }
    }
}

} // namespace
