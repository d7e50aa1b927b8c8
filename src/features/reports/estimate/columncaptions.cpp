/*
 * Maps print item codes to print-header fields and writes each caption into two labels. One label
 * is in the page header and one in the column heading, each under the pattern that band actually
 * draws for the page pattern.
 */
#include "features/reports/estimate/columncaptions.h"

#include "features/reports/layout/reportbandtables.h"
#include "features/reports/layout/reportcontrols.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

constexpr ColumnCaption kCaptions[] = {{133, fld::fGyoM}, {134, fld::fHBanM}, {135, fld::fHinM},
    {136, fld::fSuM}, {137, fld::fTaniM}, {138, fld::fTanM}, {139, fld::fKinM}, {140, fld::fBiM},
    {294, fld::fImgM}, {308, fld::fYMDM}, {314, fld::fKaMeiM}, {315, fld::fURLM},
    {316, fld::fExpCD1M}, {317, fld::fExpCD2M}, {318, fld::fBi2M}, {181, fld::fHin2M},
    {324, fld::fHin3M}, {331, fld::fTeiTanM}, {332, fld::fTeiKinM}};

} // namespace

const std::span<const ColumnCaption> kEstimateColumnCaptions{kCaptions};
// The cost details use only the first ten entries, codes 133 to 140, 294 and 308.
const std::span<const ColumnCaption> kCostDetailColumnCaptions{kCaptions, 10};

void fillColumnCaptions(ReportControls& controls, db::Table& printHeaders,
    const ReportBandTables& tables, int pattern, std::span<const ColumnCaption> captions)
{
    // On an empty print-header table every caption is set to empty text, without reading a row.
    const bool any = !printHeaders.isEmpty();
    const int header = tables.drawnPattern(BandRow::PageHeader, pattern);
    const int heading = tables.drawnPattern(BandRow::ColumnHeading, pattern);
    for (const auto& [code, field] : captions) {
        const QString caption = any ? printHeaders.field(field).asString() : QString();
        // Base 10 addresses the page header and base 40 the column heading; for example, drawn
        // pattern 2 gives 12 and 42 for the same item code.
        controls.setCaption(itemLabelName(10 + header, code), caption);
        controls.setCaption(itemLabelName(40 + heading, code), caption);
    }
}

} // namespace rova::reports
