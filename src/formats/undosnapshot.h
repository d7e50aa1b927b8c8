#pragma once

#include <QString>

#include <memory>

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

/// Snapshot N of the estimate as the tables hold it now, written aside for a change that may
/// still be refused once it has been made: `keep` puts it in place of snapshot file N; dropped
/// without `keep`, the file under that name stays as it was. Throws as SaveUndoSnapshot does.
class UndoSnapshotAside {
public:
    UndoSnapshotAside(WorkTableStore& tables, const QString& key, int n);
    ~UndoSnapshotAside();
    UndoSnapshotAside(const UndoSnapshotAside&) = delete;
    UndoSnapshotAside& operator=(const UndoSnapshotAside&) = delete;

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
