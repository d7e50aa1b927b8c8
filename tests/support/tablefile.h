#pragma once

#include "platform/db/tabledef.h"

#include <QString>

namespace rova::test {

/// Makes the empty table file of `def` in `folder`, as db::tablefiles::create does, by copying
/// one made once per build of the test program (creating a table file syncs it to disk;
/// copying one does not).
void createTableFile(const QString& folder, const db::TableDef& def);

} // namespace rova::test
