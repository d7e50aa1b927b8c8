#include "features/reports/form/recordstoprint.h"

#include "platform/ui/messages.h"

namespace rova::reports {

bool holdsRecordsToPrint(int records)
{
    if (records > 0)
        return true;
    ui::Messages::information(QStringLiteral("印刷するﾚｺｰﾄﾞがありません"));
    return false;
}

} // namespace rova::reports
