#pragma once

#include "platform/db/tabledef.h"

#include <QByteArray>
#include <QString>

namespace rova::test {

/// Makes the empty table file of `def` in `folder`, as db::tablefiles::create does, by copying
/// one made once per build of the test program (creating a table file syncs it to disk;
/// copying one does not).
void createTableFile(const QString& folder, const db::TableDef& def);

/// What SQLite's integrity check says of the table file at `path` once the program has opened
/// it first (so a journal a killed process left is played back as it would be): "ok", its
/// first finding, or "unopened " and the program's message where it cannot be opened.
QByteArray integrityOf(const QString& path);

} // namespace rova::test
