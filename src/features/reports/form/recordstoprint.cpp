/*
 * Turns an empty print into a message instead of an error. holdsRecordsToPrint stops a print of an
 * empty list before any output is asked for. NothingToPrint carries the page range and page count,
 * and showRunError shows it as information while any other exception shows as an error.
 */
#include "features/reports/form/recordstoprint.h"

#include "platform/ui/messages.h"

namespace rova::reports {

bool holdsRecordsToPrint(int records)
{
    // A zero or negative count both count as no records.
    if (records > 0)
        return true;
    ui::Messages::information(QStringLiteral("印刷するﾚｺｰﾄﾞがありません"));
    return false;
}

NothingToPrint::NothingToPrint(int firstPage, int pages)
    : std::runtime_error(
        QStringLiteral("印刷するﾍﾟｰｼﾞがありません (%1 ﾍﾟｰｼﾞ目からの指定で、全 %2 ﾍﾟｰｼﾞです)")
            .arg(firstPage)
            .arg(pages)
            .toStdString())
{
}

void showRunError(const std::exception& error)
{
    const QString message = QString::fromStdString(error.what());
    // Picked by the exception's dynamic type, so subclasses of NothingToPrint also show as
    // information.
    if (dynamic_cast<const NothingToPrint*>(&error))
        ui::Messages::information(message);
    else
        ui::Messages::error(message);
}

} // namespace rova::reports
