#pragma once

#include <QByteArrayView>

struct sqlite3;

/// The order of case-insensitive indexes (internal to the data layer): texts compare as their
/// CP932 bytes, as the tables of the original platform ordered them, with the single-byte
/// letters a to z taken as A to Z. The second byte of a double-byte character is never folded
/// (0x61 to 0x7A there are no letters), so "ソ" and "ｿ" keep their places.
namespace rova::db::cp932collation {

/// The collation's name in SQL ("… COLLATE CP932_NOCASE").
inline constexpr const char* name = "CP932_NOCASE";

/// Compares two CP932 byte texts: negative, zero or positive.
int compareCp932(QByteArrayView a, QByteArrayView b);

/// Compares two UTF-8 texts (as SQLite hands them) by their CP932 bytes.
int compareUtf8(QByteArrayView a, QByteArrayView b);

/// Makes the collation known to a connection; every connection that may read or write a
/// table with a case-insensitive index needs it. Throws DatabaseError when SQLite refuses.
void install(sqlite3* db);

} // namespace rova::db::cp932collation
