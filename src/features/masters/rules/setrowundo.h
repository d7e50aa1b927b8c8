#pragma once

#include "formats/itemworkfiles.h"

#include <vector>

namespace rova::db {
class Table;
}

namespace rova::formats {
class RecordFileWriter;
}

namespace rova::model {
struct SetRowRecord;
}

namespace rova::masters {

/// UndoSetRows: replays the set-row undo file on the set rows (Q6HINSET) and writes its
/// inverse to the set-row redo file, which also replaces the undo file once the caller's
/// transaction has committed. A removed row goes back to its row number (the set's later rows
/// move down by one), an added row goes (its set is renumbered 1 to n), a re-coded row gets
/// its former set and member codes. Nothing happens when the undo file is missing or empty.
/// Runs inside the caller's transaction.
class SetRowUndo {
public:
    /// `setRows` is an open cursor on the set rows in primary order (fCD;fGyo).
    SetRowUndo(db::Table& setRows, const formats::ItemWorkFiles& files);

    void run();

private:
    void restoreRecodedRows(const std::vector<model::SetRowRecord>& records);
    void replay(const model::SetRowRecord& record, formats::RecordFileWriter& redo);
    void deleteAddedRow(const model::SetRowRecord& record, formats::RecordFileWriter& redo);
    void restoreRecodedRow(const model::SetRowRecord& record, formats::RecordFileWriter& redo);
    void reinsertRemovedRow(const model::SetRowRecord& record, formats::RecordFileWriter& redo);
    void shiftRowsDown(int setCode, int fromRow);
    void renumber(int setCode);
    bool findRow(int setCode, int row);

    db::Table& rows_;
    formats::ItemWorkFiles files_;
    int currentSet_ = 0;
    bool rowsDeleted_ = false;
};

} // namespace rova::masters
