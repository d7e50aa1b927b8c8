#pragma once

#include <QString>

#include <vector>

struct sqlite3;

namespace rova::db {

/// The table files attached to a connection for the transaction it carries, so that one
/// commit of that connection takes every file the transaction wrote or none (internal to the
/// data layer: the table stores, and the emptying of several closed files). SQLite commits the attached files of one connection as one through a
/// super-journal beside the connection's own file, provided they keep a rollback journal.
class AttachedFiles {
public:
    /// Attaches the table file at `path` to `db` and returns its name there. More files than
    /// SQLite attaches to a connection are refused with a message.
    QString attach(sqlite3* db, const QString& path);
    /// Detaches every attached file from `db`; call it once the transaction has ended and no
    /// statement still reads an attached file. One that cannot be detached yet (a statement
    /// still reading it) is tried again next time.
    void detachAll(sqlite3* db);
    bool empty() const { return schemas_.empty(); }

private:
    std::vector<QString> schemas_;
    int named_ = 0;
};

} // namespace rova::db
