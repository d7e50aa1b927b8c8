#pragma once

#include "features/editor/materials/materialtotalsrun.h"

#include <QString>

namespace rova::model {
class EstimateTables;
}

namespace rova::editor {

/// The work item the material totals are for, as the page's heading (LKouNo2, LKouName2)
/// shows it.
struct TotalsHeading {
    QString number;
    QString name;
    /// "number name", as the exports write it.
    QString text() const { return number + u' ' + name; }
};

/// The whole estimate: "0" and the construction name `constructionName`; chosen work items:
/// the number of the first one in the conditions' tree and the name of the line that refers
/// to it (empty without one).
TotalsHeading totalsHeadingOf(const MaterialTotalsConditions& conditions,
    model::EstimateTables& tables, const QString& key, const QString& constructionName);

} // namespace rova::editor
