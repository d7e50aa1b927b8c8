/*
 * Skips leading half-width and full-width spaces; the rest must be exactly 式, so trailing blanks
 * make it no match.
 */
#include "model/engine/lumpsumunit.h"

namespace rova::model {

bool isLumpSumUnit(QStringView unit)
{
    qsizetype blanks = 0;
    while (blanks < unit.size() && (unit[blanks] == u' ' || unit[blanks] == u'\u3000'))
        ++blanks;
    return unit.mid(blanks) == u"式";
}

} // namespace rova::model
