/*
 * Walks one folder kind's tables in creation order and asks the table-file layer to rewrite each
 * file's stored field rules from its schema definition. It collects the names the layer reports as
 * written. A DatabaseError on one table is logged and skipped, so the remaining tables are still
 * processed.
 */
#include "model/schema/storedfieldrules.h"

#include "platform/db/databaseerror.h"
#include "platform/db/tablefiles.h"

#include <QLoggingCategory>

namespace rova::model::schema {

namespace {

Q_LOGGING_CATEGORY(storedRulesLog, "rova.schema")

} // namespace

QStringList updateStoredFieldRules(const QString& folder, TableFolder kind)
{
    QStringList written;
    for (const db::TableDef* def : tableDefsIn(kind)) {
        try {
            if (db::tablefiles::updateFieldRules(folder, *def))
                written << def->fileName;
        } catch (const db::DatabaseError& error) {
            qCWarning(storedRulesLog) << "field rules not updated:" << error.message();
        }
    }
    return written;
}

} // namespace rova::model::schema
