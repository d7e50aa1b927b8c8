/*
 * Loads the work folder's unit table once, through its own session, into a hash from code to unit,
 * and answers every look-up from that hash.
 */
#include "features/masters/pricebooks/priceunits.h"

#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/text/numberparse.h"

namespace rova::masters {

PriceUnits::PriceUnits(const QString& workFolder)
{
    db::Session session;
    db::Table table(session);
    table.setDatabaseName(workFolder);
    table.setTableName(QString::fromLatin1(model::schema::kPriceBookUnitsTable));
    // A missing table leaves the hash empty, so every whole-number code then gives an empty unit.
    if (!table.exists())
        return;
    table.open();
    const db::Field& code = table.field(fld::fCD);
    const db::Field& unit = table.field(fld::fTan);
    for (table.first(); !table.eof(); table.next())
        units_.insert(code.asInteger(), unit.asString());
}

std::optional<QString> PriceUnits::unitOf(const QString& code) const
{
    // " 12 " parses as 12, while "1a" or an empty text gives nothing.
    const std::optional<int> number = text::TryStrToInt(code.trimmed());
    if (!number)
        return std::nullopt;
    // QHash::value gives an empty QString for an absent code, so the result is an empty unit
    // rather than nothing.
    return units_.value(*number);
}

} // namespace rova::masters
