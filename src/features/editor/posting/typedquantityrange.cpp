/*
 * Builds the message for a quantity beyond TypedQuantityLimit, quoting the field's label.
 */
#include "features/editor/posting/typedquantityrange.h"

namespace rova::editor {

QString quantityRangeText(const QString& label)
{
    return QStringLiteral("項目 '") + label + QStringLiteral("'")
        + QStringLiteral(" は6桁以内（少数点以下最大3桁）で入力してください");
}

} // namespace rova::editor
