#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace rova::formats {
class RecordFileWriter;
}

namespace rova::model {
class SetItemMaintenance;
}

namespace rova::masters {

/// Kinds of the set-row undo records: what the operation did to the set row.
enum class SetRowUndoKind : std::uint8_t {
    Removed = 0, ///< undo inserts it again at its row number
    Added = 1, ///< undo deletes it and renumbers its set
    Recoded = 2, ///< undo turns its set and member codes back to foCD and foHinCD
};

/// SaveSetRowsForUndo: writes to the set-row undo file, as records of `kind`, the set rows an
/// operation on the item `code` with the set flag `setFlag` touches: for a set item ("1")
/// every row of its set; for a member ("2") every row naming it, except rows whose set item
/// is itself among `selectedCodes` (they are written with their set item). Nothing for other
/// flags.
void SaveSetRowsForUndo(const QString& setFlag, SetRowUndoKind kind, int code,
    const QSet<int>& selectedCodes, model::SetItemMaintenance& sets,
    formats::RecordFileWriter& file);

} // namespace rova::masters
