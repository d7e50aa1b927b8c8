#pragma once

#include <QChar>

#include <cstddef>
#include <optional>

/// The letters the compound-price and calculation formulas read alike: the five labour factors
/// of a line and the five labour prices of the estimate.
namespace rova::model {

struct EstimateContext;

/// The letters of the five labour factors (fMKake1 to fMKake5), slot 1 to 5.
inline constexpr char16_t FactorLetters[] = u"CDQRS";

/// The labour factor `letter` names, 0 to 4; nullopt for another letter.
std::optional<std::size_t> factorIndexOf(QChar letter);

/// The labour price `letter` (E to I) names; nullopt for another letter.
std::optional<double> labourPriceOf(QChar letter, const EstimateContext& context);

} // namespace rova::model
