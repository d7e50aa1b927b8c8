// The formula checkers of the two formula masters.

#include "features/masters/formulas/formulacheck.h"

#include <gtest/gtest.h>

namespace rova::masters::test {
namespace {

struct FormulaCase {
    const char* formula;
    bool itemWrong;
    bool compoundWrong;
};

const FormulaCase kCases[] = {
    {"(A+B)*1.05", false, false},
    {"A B", true, true}, // a blank
    {"A,B", true, true},
    {"A(", true, true}, // a letter followed by "("
    {"((A)", true, true}, // unbalanced
    {")A(", true, true}, // balanced but starting with ")"
    {"-A", true, true}, // a sign first
    {"(-A)", false, false}, // a sign opening an operand
    {"A*-B", false, false},
    {"2A", true, true},
    {"2V", true, true},
    {"A2", true, true},
    {"AB", true, true}, // letters are single operands
    {"1..5", true, true},
    {"1.A", true, true},
    {"1.2.3", false, false}, // the points of a number are not counted
    {"A+", false, false}, // the last character is not checked by itself
    {"A/0", true, true},
    {"A/0+B", true, true},
    {"A/0.5", false, false},
    {"A/0+1", false, false}, // any digit 1 to 9 after "/0"
    {"A/10", false, false},
    {"U*2", true, false}, // U is the compound formula's 補給率
    {"N+O+P", false, true}, // the totals of a range mean nothing in a compound formula
    {"V*L/M", false, false},
    {"W", true, true},
    {"a", true, true}, // checked upper-cased only
    {"", false, false},
};

TEST(FormulaCheck, TheItemAndCompoundCheckersAcceptTheirAlphabetAndTheRules)
{
    for (const FormulaCase& c : kCases) {
        const QString formula = QString::fromLatin1(c.formula);
        EXPECT_EQ(CheckItemFormula(formula), c.itemWrong) << c.formula;
        EXPECT_EQ(CheckCompoundFormula(formula), c.compoundWrong) << c.formula;
    }
}

TEST(FormulaCheck, TheLettersOfEachKind)
{
    QString item;
    QString compound;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (isFormulaLetter(FormulaKind::Item, QChar(c)))
            item += QChar(c);
        if (isFormulaLetter(FormulaKind::Compound, QChar(c)))
            compound += QChar(c);
    }
    EXPECT_EQ(item, QStringLiteral("ABCDEFGHIJKLMNOPQRSTV"));
    EXPECT_EQ(compound, QStringLiteral("ABCDEFGHIJKLMQRSTUV"));
}

} // namespace
} // namespace rova::masters::test
