#pragma once

#include <QString>

namespace rova::db {
class Session;
}

namespace rova::model {

/// The session-only alias through which a new or copied items master is addressed while it
/// is made (in the items manager's session, Session3).
inline constexpr char kNewItemsMasterAlias[] = "ROVAHIN4A";

/// Creates the tables of a new, empty items master in `folder`: the items (Q8HINMEI, its
/// primary index on fCD, the part-number index ix2 and the external-code indexes ixExpCD1 and
/// ixExpCD2), the classifications (Q7HIMST) and
/// the set rows (Q6HINSET, primary on fCD;fGyo and the index fHinCD), each replacing a table
/// of that name. Points the alias ROVAHIN4A of `session` at the folder and creates the
/// tables through it.
void CreateItemsMasterTables(db::Session& session, const QString& folder);

/// Adds to the items-master tables of `folder` every index of their definition they lack,
/// as after a copy that left the indexes behind or for a master made before an index was
/// defined: the items' primary index, ix2, ixExpCD1 and ixExpCD2, the
/// classifications' primary index, and the set rows' primary index and fHinCD when the folder
/// has the set rows. Indexes the tables have stay as they are. Through ROVAHIN4A as above.
void RestoreItemsMasterIndexes(db::Session& session, const QString& folder);

} // namespace rova::model
