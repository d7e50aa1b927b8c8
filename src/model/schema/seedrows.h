#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <span>

// Rows a first start on a fresh machine writes into the new tables, as data:
// field name -> value (QString for text, int for integers, double for
// floating fields). Fields not named stay empty (null).

namespace rova::model::schema {

/// The rows of one table.
struct TableSeed {
    QString fileName; ///< canonical table file name
    QList<QVariantMap> rows;
};

/// A report layout a fresh installation starts with: its report kind ('1' to '6'), the base
/// name its .rp5 file is installed under, and the settings slot (fPPat1 …) that names it as a
/// default report of new estimates; 0 for the kinds whose print dialogs list the report folder.
struct DefaultReportLayout {
    char reportKind;
    const char* baseName; ///< UTF-8
    int slot;
};

/// The six default report layouts, one per report kind.
std::span<const DefaultReportLayout> defaultReportLayouts();

/// The settings record of a fresh installation (Q8drv.DB, one row).
QVariantMap defaultSettingsRow();

/// Every row a fresh installation starts with, table by table: the settings
/// row of defaultSettingsRow(), items master 1 "ﾃﾞﾌｫﾙﾄ" in `itemsMasterFolder`
/// (ending with a path delimiter), detail print headers 98 and 99,
/// condition names 1 to 3 and the common units.
QList<TableSeed> seedRows(const QString& itemsMasterFolder);

} // namespace rova::model::schema
