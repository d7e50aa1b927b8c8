/*
 * Maps formula letters to positions: factorIndexOf finds a letter among the five factor letters,
 * and labourPriceOf reads the estimate's labour price at E to I's position.
 */
#include "model/engine/labourletters.h"

#include "model/engine/estimatecontext.h"

#include <QStringView>

namespace rova::model {

namespace {

std::optional<std::size_t> indexIn(QStringView letters, QChar letter)
{
    const auto index = letters.indexOf(letter);
    // A letter absent from the string gives nullopt instead of a negative index.
    if (index < 0)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

} // namespace

std::optional<std::size_t> factorIndexOf(QChar letter)
{
    return indexIn(FactorLetters, letter);
}

std::optional<double> labourPriceOf(QChar letter, const EstimateContext& context)
{
    if (const auto index = indexIn(u"EFGHI", letter))
        return context.labourPrices[*index];
    return std::nullopt;
}

} // namespace rova::model
