#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

namespace rova::model {

class EngineServices;

/// The value of a formula letter, or nullopt for a letter the formula kind does not know.
using LetterValues = std::function<std::optional<double>(QChar letter)>;

/// Evaluates the formulas of the compound-price and calculation-formula masters: numbers,
/// + - * /, parentheses (innermost first, left to right, each group kept as "Z" and its
/// number, at most ten) and capital letters bound to values by the caller. Multiplication and
/// division bind tighter than addition and subtraction; each level runs left to right.
///
/// A division by zero shows `divisionByZeroMessage` and makes that stretch 0; the evaluation
/// goes on. A formula the evaluator cannot read (an unknown letter, a malformed number,
/// unbalanced parentheses, more than ten groups) shows a warning and gives 0.
class LetterFormula {
public:
    LetterFormula(
        LetterValues letters, QStringView divisionByZeroMessage, EngineServices& services);

    double evaluate(const QString& formula);

    static constexpr int MaxGroups = 10;

private:
    struct Malformed { };

    double evaluateGroups(QString working);
    double evaluateFlat(QStringView stretch);
    double readFactor(QStringView stretch, qsizetype& pos);
    double readOperand(QStringView stretch, qsizetype& pos);
    double readNumber(QStringView stretch, qsizetype& pos);

    LetterValues letters_;
    QString divisionByZeroMessage_;
    EngineServices& services_;
    std::array<double, MaxGroups> groups_{};
    int groupCount_ = 0;
};

} // namespace rova::model
