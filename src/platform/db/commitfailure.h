#pragma once

#include <QStringList>

namespace rova::db {

class SqlError;

/// The failure of a commit of several table files, naming the one it concerns (internal to the
/// transaction): SQLite reports a failed COMMIT on the connection that carried it, whichever
/// file failed. A lock not had names the file another program keeps (each file is asked for a
/// lock of its own once the transaction was taken back); a full disk names the file whose disk
/// has the least room; any other failure keeps its message, the carrier's with its cause.
/// `files`: the files the transaction wrote, the carrier's first.
SqlError commitFailureNamingItsFile(const SqlError& failure, const QStringList& files);

/// The failure of a read through a connection of its own that has the table files `files`
/// attached (a query), which SQLite reports without a file: a lock not had names the file
/// another program keeps (else the first); any other failure names the first file.
SqlError readFailureNamingItsFile(const SqlError& failure, const QStringList& files);

} // namespace rova::db
