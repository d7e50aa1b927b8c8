/*
 * Evaluates formula text in two passes. evaluateGroups replaces each parenthesised stretch with
 * the token Z and its group number, keeping its value in groups_, then evaluateFlat reads what is
 * left. Below it, readFactor takes an optional sign and checks that an operator follows,
 * readOperand resolves numbers, group tokens and caller-bound letters, and readNumber scans digits
 * with at most one point. Any Malformed thrown unwinds to evaluate, which warns once with the
 * formula and returns 0; groupCount_ is reset on each call so groups never carry between formulas.
 */
#include "model/engine/letterformula.h"

#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"

namespace rova::model {

namespace {

bool isOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

LetterFormula::LetterFormula(
    LetterValues letters, QStringView divisionByZeroMessage, EngineServices& services)
    : letters_(std::move(letters))
    , divisionByZeroMessage_(divisionByZeroMessage.toString())
    , services_(services)
{
}

double LetterFormula::evaluate(const QString& formula)
{
    groupCount_ = 0;
    try {
        return evaluateGroups(formula);
    } catch (const Malformed&) {
        services_.warn(MalformedFormulaMessage.toString() + QStringLiteral("\r\n")
            + FormulaCaption.toString() + formula);
        return 0;
    }
}

double LetterFormula::evaluateGroups(QString working)
{
    for (;;) {
        // The first ')' and the last '(' before it enclose a group with no parentheses inside, so
        // groups resolve innermost first, left to right: in "(1+(2*3))" the "(2*3)" becomes Z0,
        // then "(1+Z0)" becomes Z1.
        const qsizetype close = working.indexOf(u')');
        if (close < 0)
            break;
        const qsizetype open = working.lastIndexOf(u'(', close);
        // A ')' with no '(' before it is unbalanced; the group limit also keeps each group number
        // to the single digit readOperand reads.
        if (open < 0 || groupCount_ >= MaxGroups)
            throw Malformed{};
        const double value = evaluateFlat(QStringView(working).mid(open + 1, close - open - 1));
        groups_[static_cast<std::size_t>(groupCount_)] = value;
        working.replace(open, close - open + 1, u'Z' + QString::number(groupCount_));
        ++groupCount_;
    }
    // A '(' still present once no ')' remains is unbalanced.
    if (working.contains(u'('))
        throw Malformed{};
    return evaluateFlat(working);
}

double LetterFormula::evaluateFlat(QStringView stretch)
{
    double total = 0;
    bool divisionByZero = false;
    qsizetype pos = 0;
    int sign = 1;
    for (;;) {
        double term = readFactor(stretch, pos);
        while (pos < stretch.size() && (stretch[pos] == u'*' || stretch[pos] == u'/')) {
            const QChar op = stretch[pos++];
            const double factor = readFactor(stretch, pos);
            if (op == u'*')
                term *= factor;
            else if (factor == 0)
                divisionByZero = true;
            else
                term /= factor;
        }
        total += sign * term;
        if (pos >= stretch.size())
            break;
        sign = stretch[pos++] == u'-' ? -1 : 1;
    }
    if (!divisionByZero)
        return total;
    services_.warn(divisionByZeroMessage_);
    return 0;
}

double LetterFormula::readFactor(QStringView stretch, qsizetype& pos)
{
    double sign = 1;
    if (pos < stretch.size() && (stretch[pos] == u'+' || stretch[pos] == u'-'))
        sign = stretch[pos++] == u'-' ? -1 : 1;
    const double value = readOperand(stretch, pos);
    if (pos < stretch.size() && !isOperator(stretch[pos]))
        throw Malformed{};
    return sign * value;
}

double LetterFormula::readOperand(QStringView stretch, qsizetype& pos)
{
    if (pos >= stretch.size())
        throw Malformed{};
    const QChar c = stretch[pos];
    if (isDigit(c) || c == u'.')
        return readNumber(stretch, pos);
    ++pos;
    if (c == u'Z') {
        if (pos >= stretch.size() || !isDigit(stretch[pos]))
            throw Malformed{};
        const int group = stretch[pos++].unicode() - u'0';
        if (group >= groupCount_)
            throw Malformed{};
        return groups_[static_cast<std::size_t>(group)];
    }
    const auto value = letters_ ? letters_(c) : std::nullopt;
    if (!value)
        throw Malformed{};
    return *value;
}

double LetterFormula::readNumber(QStringView stretch, qsizetype& pos)
{
    const qsizetype start = pos;
    bool point = false;
    bool digits = false;
    for (; pos < stretch.size(); ++pos) {
        const QChar c = stretch[pos];
        if (isDigit(c))
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        throw Malformed{};
    return stretch.mid(start, pos - start).toDouble();
}

} // namespace rova::model
