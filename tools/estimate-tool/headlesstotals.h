#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace rova::documents {
class EstimateDocument;
}

/// The material totals of an estimate as the editor's totals page shows them after
/// 集計開始 with the conditions' defaults: the rows of its grid in the detail view for supplier
/// `supplier` (0 every line), the heading of the work item they are for and the names of the
/// work items they cover (none: the whole estimate).
struct HeadlessTotals {
    std::vector<QStringList> rows;
    QString heading;
    QStringList workItemNames;
};

/// Runs the totals over `document`; throws std::runtime_error when they have no rows.
HeadlessTotals runHeadlessTotals(rova::documents::EstimateDocument& document, int supplier);
