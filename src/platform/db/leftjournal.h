#pragma once

#include <QString>

namespace rova::db {

/// Puts back into the table file at `path` what a process killed in a commit left in its journal
/// (a journal that is not empty), as any opening that may write does, so that a connection that
/// may only read finds the file whole instead of refusing it. Where the file cannot be written
/// the journal is left for an opening that can; nothing here throws.
void putBackLeftJournal(const QString& path);

} // namespace rova::db
