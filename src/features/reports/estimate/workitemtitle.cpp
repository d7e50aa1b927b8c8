/*
 * Collects, in one ranged read of an estimate's lines, the name of the first line for each line
 * code. It also fills the work item title item (035) of every band kind and pattern, either with a
 * known title or with the result of a direct search of the lines table.
 */
#include "features/reports/estimate/workitemtitle.h"

#include "features/reports/layout/reportcontrols.h"
#include "formats/reportlayout.h"
#include "model/schema/fieldnames.h"
#include "platform/db/rangereader.h"
#include "platform/db/table.h"

#include <algorithm>
#include <vector>

namespace rova::reports {

WorkItemTitles::WorkItemTitles(db::Table& lines, const QString& key)
{
    const int code = lines.field(fld::fHinCD).index();
    const int name = lines.field(fld::fMei).index();
    // The read buffer is sized to the larger of the two field indexes, so both can be read; for
    // example, indexes 3 and 7 give 8 values.
    std::vector<db::Value> values(std::size_t(std::max(code, name) + 1));
    db::RangeReader reader = lines.readRange({key}, {key});
    while (reader.nextInto(values)) {
        // Lines whose code is not a string are skipped and only the first line per code is kept; a
        // name that is not a string stores an empty title.
        const QString* kouNo = std::get_if<QString>(&values[std::size_t(code)]);
        if (!kouNo || titles_.contains(*kouNo))
            continue;
        const QString* text = std::get_if<QString>(&values[std::size_t(name)]);
        titles_.insert(*kouNo, text ? *text : QString());
    }
}

void fillWorkItemTitle(ReportControls& controls, const QString& title)
{
    // Item names use band * 10 + pattern, so this covers every pattern of the header (1x), detail
    // (2x) and foot (3x) bands.
    for (int band = 1; band <= 3; ++band)
        for (int pattern = 1; pattern <= formats::kLayoutPatterns; ++pattern)
            controls.setCaption(itemLabelName(band * 10 + pattern, 35), title);
}

void fillWorkItemTitle(
    ReportControls& controls, db::Table& lines, const QString& key, const QString& kouNo)
{
    fillWorkItemTitle(controls,
        lines.locate(QStringLiteral("fMisNo;fHinCD"), {key, kouNo})
            ? lines.field(fld::fMei).asString()
            : QString());
}

} // namespace rova::reports
