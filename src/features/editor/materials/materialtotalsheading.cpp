/*
 * Picks the heading for the totals: "0" and the construction name when no work items are chosen,
 * otherwise the first chosen number and its reference line's name.
 */
#include "features/editor/materials/materialtotalsheading.h"

#include "model/engine/estimatetables.h"

namespace rova::editor {

TotalsHeading totalsHeadingOf(const MaterialTotalsConditions& conditions,
    model::EstimateTables& tables, const QString& key, const QString& constructionName)
{
    if (conditions.selectedWorkItems.empty())
        return {QStringLiteral("0"), constructionName};
    const int first = conditions.selectedWorkItems.front();
    const auto line = tables.referenceLine(key, first);
    return {QString::number(first), line ? line->mei : QString()};
}

} // namespace rova::editor
