#pragma once

#include "formats/estimatecontent.h"
#include "formats/estimatesink.h"
#include "formats/rowsource.h"

#include <QString>

#include <memory>

namespace rova::formats {

/// The rows of one file going into the work tables under a key while a decoder reads them, in
/// one transaction: finish() adds what the decoder kept (header, memo) and commits. Destroyed
/// before that (an error), it rolls back every row it added. See WorkTableStore.
class StoredEstimate : public EstimateSink {
public:
    /// Adds `rest` (the content the decoder kept: header, memo) and commits.
    virtual void finish(const EstimateContent& rest) = 0;
};

/// The work tables of the work folder (header, lines, work items, memo, grid layouts) as the
/// estimate files use them: loading the rows of one estimate key and storing the rows of a
/// file under a key. Only rows of the given key are ever read or changed. Every store runs in
/// one transaction: an error rolls back every row it added and reaches the caller.
class WorkTableStore {
public:
    /// How the tables reach their files.
    enum class Connections {
        Shared, ///< the connections the process shares per file (the program's thread)
        PrivateReadOnly, ///< read-only connections of their own: loading on another thread
    };

    /// `workFolder`: the folder holding the work tables (alias RUDUZOD6).
    explicit WorkTableStore(
        const QString& workFolder, Connections connections = Connections::Shared);
    ~WorkTableStore();
    WorkTableStore(const WorkTableStore&) = delete;
    WorkTableStore& operator=(const WorkTableStore&) = delete;

    const QString& workFolder() const { return workFolder_; }

    /// True when a header row exists under `key`.
    bool hasEstimate(const QString& key);
    /// The estimate under `key` in primary-key order, memo and grid-layout rows included;
    /// `hasHeader` is false when the key has no header row.
    EstimateContent load(const QString& key);
    /// The same without lines, work items and layout rows (header and memo), for a writer
    /// that reads the rows one at a time through the sources below.
    EstimateContent loadParts(const QString& key);
    /// The lines, work items or grid-layout rows of `key` in primary-key order, read forward
    /// one at a time. The tables must not change while a source is read.
    std::unique_ptr<RowSource> lineRows(const QString& key);
    std::unique_ptr<RowSource> workItemRows(const QString& key);
    std::unique_ptr<RowSource> layoutRows(const QString& key);

    /// Starts storing a file's rows under `key` as they are read: lines and work items are
    /// appended, grid-layout steps replayed when `withLayouts`; finish() appends the header
    /// with fPass = `filePath` and appends the memo to the key's memo.
    std::unique_ptr<StoredEstimate> startStoring(
        const QString& key, const QString& filePath, bool withLayouts);
    /// The same for a whole content at once.
    void store(const EstimateContent& content, const QString& key, const QString& filePath,
        bool withLayouts);

    /// Starts replacing the lines and work items of `key` by an undo snapshot's as it is read;
    /// finish() sets the header totals the snapshot carries with its tax rate and tax rounding.
    /// The other header fields, memo and layouts stay. Nothing (nothing changed) when the key has
    /// no header row.
    std::unique_ptr<StoredEstimate> startRestoring(const QString& key);
    /// The same for a whole snapshot at once; false when the key has no header row.
    bool restoreSnapshot(const EstimateContent& snapshot, const QString& key);

private:
    class Tables;
    class Storing;

    QString workFolder_;
    std::unique_ptr<Tables> tables_;
};

} // namespace rova::formats
