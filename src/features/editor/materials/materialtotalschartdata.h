#pragma once

#include "features/editor/materials/materialtotals.h"

#include <QString>

#include <utility>
#include <vector>

namespace rova::editor {

/// What the chart of the material totals draws: the pie's slices (the material kind groups,
/// then the expense cost classes that have a subtotal) and the bar's two parts.
struct MaterialTotalsChartData {
    std::vector<std::pair<QString, double>> slices;
    double materials = 0; ///< M: the material subtotal
    double total = 0; ///< T: the material and cost-class subtotals
    QString materialLabel; ///< "材料費　80%"
    QString expenseLabel; ///< "経費　20%"
};

/// The chart's data from the last totals (their rows, KindGroupTotals and CostClassTotals);
/// `otherClass1` and `otherClass2` name cost classes 3 and 4 ("その他１", "その他２" when
/// empty). Entries are read as numbers with decimals; a share of a zero total is 0 %.
MaterialTotalsChartData materialTotalsChartData(
    const MaterialTotalsResult& totals, const QString& otherClass1, const QString& otherClass2);

} // namespace rova::editor
