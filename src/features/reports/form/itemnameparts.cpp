/*
 * Splits an item name at its first two underscores: with both parts wanted, "A_B_C" gives "A", "B"
 * and "C". With only the second part wanted, it gives "A" and "B_C".
 */
#include "features/reports/form/itemnameparts.h"

namespace rova::reports {

ItemNameParts splitItemName(const QString& name, const ItemNameOptions& options)
{
    ItemNameParts parts{name, {}, {}};
    const qsizetype first = name.indexOf(u'_');
    const qsizetype second = first < 0 ? -1 : name.indexOf(u'_', first + 1);
    // The third part is cut first; first lies before second, so the later cut at first still fits
    // the shortened name.
    if (options.third && second >= 0) {
        parts.third = name.mid(second + 1);
        parts.name = name.left(second);
    }
    if (options.second && first >= 0) {
        parts.second = parts.name.mid(first + 1);
        parts.name = parts.name.left(first);
    }
    if (options.blankUnderscores)
        for (QString* part : {&parts.name, &parts.second, &parts.third})
            part->replace(u'_', u' ');
    return parts;
}

} // namespace rova::reports
