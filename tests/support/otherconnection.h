#pragma once

#include <QString>

namespace rova::test {

/// Runs `sql` on the table file `file` through a SQLite connection of its own, as another
/// program or installation sharing the folder writes it (the collation of the program's indexes
/// installed); fails the test where SQLite refuses the statements.
void runThroughAConnectionOfItsOwn(const QString& file, const char* sql);

} // namespace rova::test
