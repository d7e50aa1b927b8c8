/*
 * Turns the engine's search for a disagreeing total into the error the user sees.
 */
#include "features/editor/posting/totalscheck.h"

#include "model/engine/enginescope.h"
#include "model/engine/wholeestimate.h"
#include "platform/ui/messages.h"

namespace rova::editor {

bool CheckTotalsConsistency(const model::EngineScope& scope)
{
    const int kouNo = model::WholeEstimate(scope).FindInconsistentWorkItem();
    // Negative means every total agrees, 0 stands for the grand total, and a number above 0 is
    // that work item's code.
    if (kouNo < 0)
        return false;
    const QString which = kouNo > 0
        ? QStringLiteral("工事項目計（コード= %1）と明細の合計が違います。").arg(kouNo)
        : QStringLiteral("総合計と明細の合計が違います。");
    ui::Messages::error(which + QStringLiteral("\r\n明細を修正するか再計算を行ってください。"));
    return true;
}

} // namespace rova::editor
