/*
 * Turns the letter codes of calculation formulas into words for display. WriteOutFormula replaces
 * fixed letters and then the letters of a table the caller passes; FormulaToDisplay passes the
 * table of calculation-formula letters.
 */
#include "features/editor/grid/formuladisplay.h"

#include "features/editor/posting/lineamounts.h"

namespace rova::editor {

namespace {

/// The letters of the calculation formulas after the slot letter.
constexpr FormulaWord CalcFormulaWords[] = {{u'C', u"歩1"}, {u'D', u"歩2"}, {u'Q', u"歩3"},
    {u'R', u"歩4"}, {u'S', u"歩5"}, {u'E', u"労A"}, {u'F', u"労B"}, {u'G', u"労C"}, {u'H', u"労D"},
    {u'I', u"労E"}, {u'J', u"単価率"}, {u'K', u"見積計"}, {u'L', u"原価計"}, {u'M', u"歩計(見積)"},
    {u'N', u"歩計(原価)"}, {u'O', u"数量計(見積)"}, {u'P', u"数量計(原価)"}};

} // namespace

QString WriteOutFormula(QString formula, int slot, std::span<const FormulaWord> words)
{
    // Each word put in contains no Latin letter, so a later replacement never alters text written
    // by an earlier one.
    formula.replace(u'A', QStringLiteral("単価"));
    formula.replace(u'B', QStringLiteral("原価"));
    formula.replace(u'V', QStringLiteral("定価"));
    // This runs before the table, so the slot letter it writes is then replaced by its word. For
    // slot 2, T becomes D and then 歩2.
    formula = LineAmounts::withLabourClass(formula, slot);
    for (const auto& [letter, word] : words)
        formula.replace(QChar(letter), QString::fromUtf16(word));
    return formula;
}

QString FormulaToDisplay(const QString& formula, int slot)
{
    return WriteOutFormula(formula, slot, CalcFormulaWords);
}

} // namespace rova::editor
