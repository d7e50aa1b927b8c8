#pragma once

#include "model/engine/engineservices.h"

#include <QString>

#include <span>

namespace rova::model {

struct CalcFormula;
struct EstimateContext;
struct LineRow;

/// Sums over the counted lines above a formula line: the letters K to P.
struct FormulaLineSums {
    double amount = 0; ///< K: fKin
    double cost = 0; ///< L: fGen
    double factorEstimate = 0; ///< M: fMSu x fKake
    double factorCost = 0; ///< N: fGSu x fKake
    double estimateQuantity = 0; ///< O: fMSu
    double costQuantity = 0; ///< P: fGSu
};

/// True when a line above a formula line takes part in its sums: an item kind of at least 1,
/// a line kind 0 to 3 or 7, and the formula's counting mode (kind and code ranges, materials
/// or expenses) accepts it.
bool countsForFormula(const LineRow& line, const CalcFormula& formula);

/// The sums of the counted lines among `above`; price-text lines add only to M to P.
FormulaLineSums sumLinesAbove(std::span<const LineRow> above, const CalcFormula& formula);

/// The labour-factor slot (1 to 5) a formula holding T uses: the highest non-zero factor of
/// the line, asking the user through `services` when several are non-zero (1 when the choice
/// is cancelled or no factor is set). `source` tells the dialog where the line was read from.
int chooseFactorSlot(
    const LineRow& line, const QString& formula, LineCursor source, EngineServices& services);

/// Evaluates a formula line (kinds 2 and 3): its unit price fMTan from the price formula, the
/// tax-included unit price fSouTan and its unit cost fMGen from the cost formula. `above`
/// holds the lines of the same work item before it, in line order.
void EvaluateFormulaLine(LineRow& line, const CalcFormula& formula, std::span<const LineRow> above,
    LineCursor source, const EstimateContext& context, EngineServices& services);

} // namespace rova::model
