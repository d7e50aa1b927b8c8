/*
 * Records one entry per layout control and, when applied, raises the controls in key order, so
 * that on each carrier the last key ends up frontmost.
 */
#include "features/reports/layout/layoutstacking.h"

#include "features/reports/layout/reportcontrols.h"

#include <algorithm>

namespace rova::reports {

void LayoutStacking::add(int band, int stackingOrder, const QString& name)
{
    // For example, band 2 with order 15 and name "LPr3" gives the key "2015LPr3". Keys compare as
    // case-insensitive text, and the name breaks ties between equal numbers.
    entries_.push_back(Entry{QString::number(band * 1000 + stackingOrder) + name, name});
}

void LayoutStacking::apply(ReportControls& form) const
{
    std::vector<Entry> sorted = entries_;
    // A stable sort keeps the order of addition for keys that compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.key, b.key, Qt::CaseInsensitive) < 0;
    });
    // Starting at 1 leaves the first entry where it was. Each later entry is rotated to the end of
    // its carrier, followed by its "B" and "C" companions. Names that do not exist are simply
    // skipped by bringToFront.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        for (const char* suffix : {"", "B", "C"})
            form.bringToFront(sorted[i].name + QLatin1String(suffix));
    }
}

} // namespace rova::reports
