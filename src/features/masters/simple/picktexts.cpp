/*
 * Installs display and entry handlers on the field so its stored small integer reads as a
 * pick-list text and typed text turns back into that number.
 */
#include "features/masters/simple/picktexts.h"

#include "platform/db/field.h"

namespace rova::masters {

void ShowAsPickTexts(db::Field& field, const QStringList& texts)
{
    field.events().onGetText = [texts](const db::Field& f, bool) {
        // A null field reads as 0, outside 1..size, so it shows as empty text.
        const int value = f.isNull() ? 0 : f.asInteger();
        return value >= 1 && value <= texts.size() ? texts[value - 1] : QString();
    };
    field.events().onSetText = [texts](db::Field& f, const QString& text) {
        const qsizetype picked = texts.indexOf(text);
        if (text.isEmpty())
            f.setAsInteger(1);
        else if (picked >= 0)
            f.setAsInteger(picked + 1);
        else
            f.setAsString(text);
    };
}

} // namespace rova::masters
