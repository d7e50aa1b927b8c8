#pragma once

#include <sqlite3.h>

namespace rova::bench {

/// Gives a bare connection the journal a table store keeps in a local folder (a rollback
/// journal, synced at the commit, changed pages kept in memory up to 1000), so that a bare loop
/// over it is the floor of the same work done through the store.
inline void useTheStoresJournal(sqlite3* db)
{
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL; PRAGMA cache_spill=1000",
        nullptr, nullptr, nullptr);
}

} // namespace rova::bench
