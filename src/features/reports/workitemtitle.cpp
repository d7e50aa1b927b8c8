/*
 * Fills item 35 of band kinds 1 to 3 in every layout pattern with the name of the line of estimate
 * `key` whose fHinCD equals `kouNo`. The caption is blank when no such line is found.
 */
#include "features/reports/workitemtitle.h"

#include "features/reports/reportcontrols.h"
#include "formats/reportlayout.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

void fillWorkItemTitle(
    ReportControls& controls, db::Table& lines, const QString& key, const QString& kouNo)
{
    const QString title = lines.locate(QStringLiteral("fMisNo;fHinCD"), {key, kouNo})
        ? lines.field(fld::fMei).asString()
        : QString();
    for (int band = 1; band <= 3; ++band)
        for (int pattern = 1; pattern <= formats::kLayoutPatterns; ++pattern)
            controls.setCaption(itemLabelName(band * 10 + pattern, 35), title);
}

} // namespace rova::reports
