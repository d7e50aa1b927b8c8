#pragma once

#include <QString>

struct sqlite3;

namespace rova::db {

/// Removes the super-journals that a refused commit carried by the table file at `carrierPath`
/// left beside it ("<file>-mj…"): SQLite leaves one where writing its name into a file's
/// journal failed (a full disk), as it cannot tell whether the name went in. One that a journal
/// still names (a process killed in its commit, its journals not played back yet, or one whose
/// names this process cannot look at) stays: it decides whether those journals are played back.
/// Call it only while holding the carrier's write lock, so that no commit carried by the same
/// file is under way. Nothing here throws; what cannot be removed stays.
void removeLeftSuperJournals(const QString& carrierPath);

/// removeLeftSuperJournals for the file `db` carries as "main", under its write lock taken at
/// once or not at all (then nothing is removed). `db` is left with no busy handler: a caller
/// that keeps using it sets its own again.
void removeLeftSuperJournalsOf(sqlite3* db, const QString& carrierPath);

} // namespace rova::db
