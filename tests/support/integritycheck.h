#pragma once

#include <QString>

namespace rova::test {

/// What SQLite's `PRAGMA integrity_check` says of the table file `path`, read through a
/// connection of SQLite's own that may write it, without the program's opening (a journal left
/// beside it is played back first): "ok", its first finding, or SQLite's refusal of the file.
/// (tablefile.h's integrityOf opens the file as the program does first.)
QString rawIntegrityOf(const QString& path);

} // namespace rova::test
