/*
 * Formats one disagreement for messages: totals show only their work item or the header and the
 * field, while a line adds the held and whole values.
 */
#include "model/engine/unwhole.h"

namespace rova::model {

QString Unwhole::text() const
{
    if (gyoNo == 0)
        return kouNo == 0 ? QStringLiteral("header %1").arg(field)
                          : QStringLiteral("work item %1 %2").arg(kouNo).arg(field);
    return QStringLiteral("line %1:%2 %3 %4, whole %5")
        .arg(kouNo)
        .arg(gyoNo)
        .arg(field, held, whole);
}

} // namespace rova::model
