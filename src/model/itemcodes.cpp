/*
 * Gives the warning for a code whose last three digits are 000; otherwise none.
 */
#include "model/itemcodes.h"

namespace rova::model {

std::optional<QString> refusedNumberInClassification(int code)
{
    if (numberInClassification(code) != 0)
        return std::nullopt;
    return QStringLiteral("品ｺｰﾄﾞの下3桁は 1 ～ 999 の値が許されます。");
}

} // namespace rova::model
