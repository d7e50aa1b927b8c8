#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// Rows a first start on a fresh machine writes into the new tables, as data:
// field name -> value (QString for text, int for integers, double for
// floating fields). Fields not named stay empty (null).

namespace rova::model::schema {

/// The rows of one table.
struct TableSeed {
    QString fileName; ///< canonical table file name
    QList<QVariantMap> rows;
};

/// The settings record of a fresh installation (Q8drv.DB, one row).
QVariantMap defaultSettingsRow();

/// Every row a fresh installation starts with, table by table: the settings
/// row of defaultSettingsRow(), items master 1 "ﾃﾞﾌｫﾙﾄ" in `itemsMasterFolder`
/// (ending with a path delimiter), detail print headers 98 and 99,
/// condition names 1 to 3 and the common units.
QList<TableSeed> seedRows(const QString& itemsMasterFolder);

} // namespace rova::model::schema
