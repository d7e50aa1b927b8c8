/*
 * Lists the suppliers named by an estimate's lines as "code name" entries, and turns an entry back
 * into its code. The codes are first collected from the lines into a set. The supplier master is
 * then walked in its own order, and a supplier is kept only when its code is in that set. Both
 * tables are read through cursors of their own.
 */
#include "features/editor/materials/ordersuppliers.h"

#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/rangereader.h"
#include "platform/db/table.h"

#include <set>

namespace rova::editor {

namespace {

std::set<qint64> supplierCodesOfLines(documents::DataModule& module, const QString& key)
{
    db::Table lines(module.workSession());
    lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
    lines.open();
    const std::size_t supplier = std::size_t(lines.field(fld::fHatCD).index());
    // The value buffer only needs to reach the fHatCD column.
    std::vector<db::Value> values(supplier + 1);
    std::set<qint64> codes;
    db::RangeReader reader = lines.readRange({key}, {key});
    while (reader.nextInto(values))
        if (const auto* code = std::get_if<qint64>(&values[supplier]))
            codes.insert(*code);
    return codes;
}

} // namespace

QStringList suppliersNamedByLines(documents::DataModule& module, const QString& key)
{
    const std::set<qint64> used = supplierCodesOfLines(module, key);
    const db::Table& shared = module.TblHat();
    db::Table suppliers(*shared.session());
    suppliers.setDatabaseName(shared.databaseName());
    suppliers.setTableName(shared.tableName());
    suppliers.open();
    QStringList entries;
    for (suppliers.first(); !suppliers.eof(); suppliers.next()) {
        const int code = suppliers.field(fld::fCD).asInteger();
        if (used.count(code))
            entries << QString::number(code) + u' ' + suppliers.field(fld::fMei).asString();
    }
    return entries;
}

int supplierCodeOf(const QString& entry)
{
    // Example: "12 Name" gives 12. Text with no number before the first blank gives 0 through
    // toInt.
    return entry.section(u' ', 0, 0).toInt();
}

} // namespace rova::editor
