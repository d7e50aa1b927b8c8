/*
 * Sets the text items of the current detail line in one band-and-pattern of the report controls. A
 * fixed table maps item codes to fields. The line date is formatted only when the layout shows a
 * date item, and the supplier's name is looked up by its code only when the layout shows it.
 */
#include "features/reports/estimate/detaillinetexts.h"

#include "features/reports/layout/reportcontrols.h"
#include "formats/layoutdateformats.h"
#include "formats/reportlayout.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/text/datetimeformat.h"

#include <utility>

namespace rova::reports {

namespace {

/// Detail items printed as the line's text for every kind.
constexpr std::pair<int, const char*> kLineTexts[]
    = {{25, fld::fHinban}, {31, fld::fBikou}, {313, fld::fBikou2}, {290, fld::fKake1},
        {291, fld::fKaMei0}, {306, fld::fURL}, {177, fld::fExpCD1}, {301, fld::fExpCD2}};

/// The date items; formatting a date costs more than a row's other texts together, so it is
/// left out for layouts without them.
constexpr int kDateItems[] = {299, 302, 303, 304};

bool hasDateItem(const ReportControls& c, int bp)
{
    // Stops at the first date item the layout contains.
    for (int code : kDateItems)
        if (c.contains(itemLabelName(bp, code)))
            return true;
    return false;
}

void fillDate(ReportControls& c, int bp, const db::Field& date,
    const formats::LayoutPageSetup& page)
{
    // A null date leaves the date items as they were.
    if (date.isNull() || !hasDateItem(c, bp))
        return;
    // The full and year formats come from the page setup; month and day use fixed patterns.
    const formats::LayoutDateFormats formats = formats::LayoutDateFormats{}.after(page);
    const double day = date.asDateTime();
    c.setCaption(itemLabelName(bp, 299), text::FormatDateTime(formats.full, day));
    c.setCaption(itemLabelName(bp, 302), text::FormatDateTime(formats.year, day));
    c.setCaption(itemLabelName(bp, 303), text::FormatDateTime(QStringLiteral("mm"), day));
    c.setCaption(itemLabelName(bp, 304), text::FormatDateTime(QStringLiteral("dd"), day));
}

} // namespace

void fillDetailLineTexts(ReportControls& c, int bp, db::Table& lines, db::Table& suppliers,
    const formats::LayoutPageSetup& page)
{
    fillDate(c, bp, lines.field(fld::fDate), page);
    c.setCaption(itemLabelName(bp, 24), lines.field(fld::fGyoNo).asString());
    for (const auto& [code, field] : kLineTexts)
        c.setCaption(itemLabelName(bp, code), lines.field(field).asString());
    if (!c.contains(itemLabelName(bp, 143)))
        return;
    const int supplier = lines.field(fld::fHatCD).asInteger();
    // Supplier code 0, or a code not found, gives an empty name.
    c.setCaption(itemLabelName(bp, 143),
        supplier != 0 && suppliers.findKey({supplier}) ? suppliers.field(fld::fMei).asString()
                                                        : QString());
}

} // namespace rova::reports
