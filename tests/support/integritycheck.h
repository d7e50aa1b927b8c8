#pragma once

#include <QString>

namespace rova::test {

/// What SQLite's `PRAGMA integrity_check` says of the table file `path`, read through a
/// connection of its own that may write it (a journal left beside it is played back first):
/// "ok", its first finding, or SQLite's refusal of the file.
QString integrityOf(const QString& path);

} // namespace rova::test
