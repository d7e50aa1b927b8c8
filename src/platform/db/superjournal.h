#pragma once

#include <QString>

namespace rova::db {

/// Removes the super-journals that a refused commit carried by the table file at `carrierPath`
/// left beside it ("<file>-mj…"): SQLite leaves one where writing its name into a file's
/// journal failed (a full disk), as it cannot tell whether the name went in. One that a journal
/// still names (a process killed in its commit, its journals not played back yet, or one whose
/// names this process cannot look at) stays: it decides whether those journals are played back.
/// Call it only while holding the carrier's write lock, so that no commit carried by the same
/// file is under way. Nothing here throws; what cannot be removed stays.
void removeLeftSuperJournals(const QString& carrierPath);

} // namespace rova::db
