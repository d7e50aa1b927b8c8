#pragma once

#include <QString>

namespace rova::db {

/// Before a connection of the program opens the table file at `path` (a table store, a query's
/// attach, a connection of its own for work on a closed file): refuses a file that is no
/// regular file (refuseNoTableFile), gives its folder the name its journals call it by on every
/// workstation (SharedFolderNames) and takes the file out of the write-ahead log's mode
/// (leaveWriteAheadLog). Throws DatabaseError for the first two.
void prepareTableFileOpening(const QString& path);

} // namespace rova::db
