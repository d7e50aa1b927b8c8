#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace rova::formats {

class StreamedSave;
class WorkTableStore;

/// The undo snapshot file N ("temp00N.dat") in the work folder.
QString undoSnapshotPath(const QString& workFolder, int n);

/// Writes the header totals, lines (with pictures and URL texts) and work items of the
/// estimate `key` to snapshot file N (1 before a bulk change, 2 inside the undo command). The
/// snapshot records `key`. Throws EstimateFileError when the file cannot be saved or the key
/// holds no estimate.
void SaveUndoSnapshot(WorkTableStore& tables, const QString& key, int n);

/// The same snapshot, taken where the data module's tables are positioned on the estimate
/// (the set-item expansion of the code entry). The work tables are shared, so it is the same
/// content.
void SaveUndoSnapshotFromDataModule(WorkTableStore& tables, const QString& key, int n);

/// A snapshot of the estimate as the tables hold it now, written aside as each of the snapshot
/// files `numbers` (1, or 1 and its scratch copy 2) for a change that may still be refused once
/// it has been made: `finish` makes the files whole on disk (all a full disk may refuse),
/// `keep` then puts them in place of those snapshot files; dropped without `keep`, the files
/// under those names stay as they were. Throws as SaveUndoSnapshot does, naming the file that
/// could not be made.
class UndoSnapshotAside {
public:
    UndoSnapshotAside(WorkTableStore& tables, const QString& key, const std::vector<int>& numbers);
    ~UndoSnapshotAside();
    UndoSnapshotAside(const UndoSnapshotAside&) = delete;
    UndoSnapshotAside& operator=(const UndoSnapshotAside&) = delete;

    void finish();
    void keep();

private:
    std::unique_ptr<StreamedSave> file_;
};

enum class RestoreResult {
    Restored,
    NoEstimate, ///< `key` has no header row: nothing changed
    OtherEstimate, ///< the snapshot belongs to another estimate: refused, nothing changed
};

/// Replaces the header totals, tax rate and tax rounding, lines and work items of `key` by
/// snapshot 1, in one transaction; the other cover fields, memo and grid layouts stay. Throws
/// EstimateFileError when the snapshot cannot be read or stored.
RestoreResult RestoreUndoSnapshot(WorkTableStore& tables, const QString& key);

} // namespace rova::formats
