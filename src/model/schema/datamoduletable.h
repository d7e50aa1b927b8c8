#pragma once

#include <QList>
#include <QString>

namespace rova::model::schema {

/// One table component of the data module: which table file it opens, under
/// which alias and session, on which index.
struct DataModuleTable {
    QString component; ///< component name, e.g. "TblMei"
    QString fileName; ///< canonical table file name
    QString alias; ///< folder alias the table is opened through
    int session = 0; ///< number of the data module's session (0 to 3)
    QString indexName; ///< index the component uses; empty = primary
};

/// The data module's table components in their fixed order; the data module
/// is built from this list.
const QList<DataModuleTable>& dataModuleTables();

} // namespace rova::model::schema
