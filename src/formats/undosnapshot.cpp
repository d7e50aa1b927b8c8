/*
 * Saves and restores undo snapshots of one estimate. A save loads the estimate's header and memo
 * parts from the work tables, then streams a partial generation-6 encoding through StreamedSave
 * into temp00N.dat files in the work folder; the encoding has wholeEstimate off and the key as
 * snapshotKey. A restore decodes snapshot 1 in undo-snapshot mode straight into a restoring store,
 * and commits only when the snapshot's key matches.
 */
#include "formats/undosnapshot.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatefilesave.h"
#include "formats/generationdecoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/rowspansource.h"
#include "formats/worktablestore.h"
#include "platform/os/readablefile.h"

#include <QDir>
#include <QFile>

namespace rova::formats {

namespace {

/// Takes the rows of a snapshot whose estimate is not there, so only its key is read.
class DiscardedRows : public EstimateSink {
public:
    // Every override drops its input, so decoding can run to the end with no rows stored anywhere.
    void addLines(std::span<const Row>) override { }
    void setLineUrl(qint64, qint64, const QString&) override { }
    void addWorkItems(std::span<const Row>) override { }
    void addLayoutSteps(std::span<const LayoutStep>) override { }
};

} // namespace

// n is written after the fixed "temp00" text, e.g. n = 1 gives temp001.dat and n = 12 gives
// temp0012.dat.
QString undoSnapshotPath(const QString& workFolder, int n)
{
    return QDir(workFolder).filePath(QStringLiteral("temp00%1.dat").arg(n));
}

void SaveUndoSnapshot(WorkTableStore& tables, const QString& key, int n)
{
    // Commits straight after construction, so there is no point between writing and replacing
    // where a caller could refuse the change.
    UndoSnapshotAside(tables, key, {n}).keep();
}

UndoSnapshotAside::UndoSnapshotAside(
    WorkTableStore& tables, const QString& key, const std::vector<int>& numbers)
{
    asEstimateFileError([&] {
        const EstimateContent parts = tables.loadParts(key);
        // Without a header row nothing is encoded and file_ is never made.
        if (!parts.hasHeader)
            throw EstimateFileError(QStringLiteral("見積 %1 が見つかりません").arg(key));
        EncodeOptions options;
        options.wholeEstimate = false;
        options.snapshotKey = key;
        const GenerationEncoder encoder(v6::generation6(), options);
        // An empty layout source is enough, since with wholeEstimate false grid layouts are not
        // part of the snapshot.
        RowSpanSource noLayouts({});
        QStringList files;
        // One target per number, so numbers {1, 2} give temp001.dat and temp002.dat in the work
        // folder.
        for (const int n : numbers)
            files << undoSnapshotPath(tables.workFolder(), n);
        file_ = std::make_unique<StreamedSave>(files,
            [&](const ByteSink& sink) {
                encodeFromTables(tables, key, parts, noLayouts, encoder, sink);
            },
            os::SaveFile::LinkAtTarget::Replaced);
    });
}

UndoSnapshotAside::~UndoSnapshotAside() = default;

void UndoSnapshotAside::finish()
{
    asEstimateFileError([&] { file_->finish(); });
}

void UndoSnapshotAside::keep()
{
    asEstimateFileError([&] { file_->commit(); });
}

void SaveUndoSnapshotFromDataModule(WorkTableStore& tables, const QString& key, int n)
{
    SaveUndoSnapshot(tables, key, n);
}

RestoreResult RestoreUndoSnapshot(WorkTableStore& tables, const QString& key)
{
    return asEstimateFileError([&] {
        os::ReadableFile readable(undoSnapshotPath(tables.workFolder(), 1));
        if (!readable.open())
            throw EstimateFileError(
                QStringLiteral("ﾌｧｲﾙ %1 を開けません: %2")
                    .arg(QDir::toNativeSeparators(readable.path()), readable.cause()));
        QFile& file = readable.file();
        // Rows go in as they are read; a snapshot of another estimate rolls them back.
        const std::unique_ptr<StoredEstimate> restoring = tables.startRestoring(key);
        DiscardedRows discarded;
        EstimateContent snapshot;
        GenerationDecoder(v6::generation6(), GenerationDecoder::Part::UndoSnapshot)
            .decode(file, snapshot,
                restoring ? static_cast<EstimateSink*>(restoring.get()) : &discarded);
        // Checked before the missing-estimate case, so a snapshot of another estimate reports
        // OtherEstimate even when key has no header row.
        if (snapshot.snapshotKey != key)
            return RestoreResult::OtherEstimate;
        if (!restoring)
            return RestoreResult::NoEstimate;
        // finish writes the snapshot's header fields and commits the transaction the decoded rows
        // went into.
        restoring->finish(snapshot);
        return RestoreResult::Restored;
    });
}

} // namespace rova::formats
