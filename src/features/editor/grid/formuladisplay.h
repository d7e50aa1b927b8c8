#pragma once

#include <QString>

#include <span>
#include <utility>

namespace rova::editor {

/// A letter of a formula and the word shown for it.
using FormulaWord = std::pair<char16_t, const char16_t*>;

/// A formula written out for the user: A, B and V become 単価, 原価 and 定価, the slot letter
/// T the letter of labour-factor slot `slot` (1 C … 5 S), then each letter of `words` its
/// word, in that order and for every occurrence.
QString WriteOutFormula(QString formula, int slot, std::span<const FormulaWord> words);

/// FormulaToDisplay: a calculation formula of the calculation-formula master written out for
/// a line of labour-factor slot `slot` (A*T+E on slot 2 reads 単価*歩2+労A).
QString FormulaToDisplay(const QString& formula, int slot);

} // namespace rova::editor
