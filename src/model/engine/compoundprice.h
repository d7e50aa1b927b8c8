#pragma once

#include <QString>

#include <optional>

namespace rova::model {

class EngineServices;
struct EstimateContext;
struct LineRow;

/// Where the price, cost and labour-factor letters of a compound formula come from.
enum class CompoundValueSource : int {
    Master = 0, ///< the line's master values
    MasterOrLine = 1, ///< the master value when it is not 0, else the line's own
    Line = 2, ///< the line's own values
};

/// The unit price or cost of a compound line: evaluates `formula` (its T already replaced by
/// the labour factor in use) with the letters bound to the line, the estimate and the two
/// formula constants, and rounds it. `factorSlot` receives the slot (1 to 5) of the last
/// labour-factor letter met, 0 when none. An empty formula gives 0.
double EvaluateCompoundPrice(const QString& formula, std::optional<int> fixedPosition,
    int& factorSlot, CompoundValueSource source, const LineRow& line,
    const EstimateContext& context, EngineServices& services);

} // namespace rova::model
