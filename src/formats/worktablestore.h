#pragma once

#include "formats/estimatecontent.h"
#include "formats/rowsource.h"

#include <QString>

#include <memory>

namespace rova::formats {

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

    /// Appends the content's header, lines and work items under `key` with fPass = `filePath`,
    /// appends its memo to the key's memo and replays its grid-layout steps when asked.
    void store(const EstimateContent& content, const QString& key, const QString& filePath,
        bool withLayouts);

    /// Replaces the lines and work items of `key` by the snapshot's and sets the header totals
    /// the snapshot carries; the other header fields, memo and layouts stay. False (nothing
    /// changed) when the key has no header row.
    bool restoreSnapshot(const EstimateContent& snapshot, const QString& key);

private:
    class Tables;

    void storeRows(const EstimateContent& content, const QString& key, const QString& filePath,
        bool withLayouts);
    void replaceRows(const EstimateContent& snapshot, const QString& key);

    QString workFolder_;
    std::unique_ptr<Tables> tables_;
};

} // namespace rova::formats
