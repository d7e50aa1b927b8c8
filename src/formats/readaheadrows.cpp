/*
 * Reads a range on a worker thread while the consumer calls next(), passing a fixed pool of four
 * 256-row batches between them. Free batches wait in free_, filled ones queue in filled_ in read
 * order, and current_ is the batch being handed out. These three, together with the finished,
 * stopping and error flags, are guarded by mutex_, and every change is signalled on changed_. The
 * worker stops at the end of the range, on a read error it stores for the consumer, or when the
 * destructor sets stopping_.
 */
#include "formats/readaheadrows.h"

#include "model/picturelimit.h"

#include <utility>

namespace rova::formats {

namespace {

constexpr int kBatches = 4;
constexpr std::size_t kBatchRows = 256;
constexpr qint64 kBatchBlobBytes = model::kMaxPictureBytes / kBatches;

std::vector<int> blobColumnsOf(const db::TableDef& def)
{
    std::vector<int> columns;
    for (int column = 0; column < def.fields.size(); ++column) {
        if (def.fields[column].type == db::FieldType::Blob)
            columns.push_back(column);
    }
    return columns;
}

} // namespace

ReadAheadRows::ReadAheadRows(db::RangeReader reader, const db::TableDef& def)
    : reader_(std::move(reader))
    , blobColumns_(blobColumnsOf(def))
    , batches_(kBatches, Batch(kBatchRows, Row(def)))
{
    // batches_ is never resized after this, so the pointers in free_ and filled_ stay valid.
    for (Batch& batch : batches_)
        free_.push_back(&batch);
    // The worker starts last, once every member it touches is constructed.
    worker_ = std::thread([this] { readAll(); });
}

ReadAheadRows::~ReadAheadRows()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The worker checks stopping_ only in takeFree, so join waits for any fill already running to
    // end.
    changed_.notify_all();
    worker_.join();
}

const Row* ReadAheadRows::next()
{
    // Fast path without the lock while the current batch still has rows.
    if (current_ && at_ < currentRows_)
        return &(*current_)[at_++];
    if (!takeFilled())
        return nullptr;
    return &(*current_)[at_++];
}

/// Hands the batch used up back to the worker and waits for the next filled one; false
/// after the last row. Rethrows the worker's read error.
bool ReadAheadRows::takeFilled()
{
    std::unique_lock lock(mutex_);
    // The used batch goes back before waiting. If it stayed out, the worker could end up waiting
    // for a free batch while this side waits for a filled one.
    if (current_) {
        free_.push_back(current_);
        current_ = nullptr;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !filled_.empty() || finished_; });
    // Filled batches are handed out before an error is reported. exchange clears the error, so it
    // is thrown once and later calls return false.
    if (filled_.empty()) {
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
        return false;
    }
    current_ = filled_.front().batch;
    currentRows_ = filled_.front().rows;
    at_ = 0;
    filled_.pop_front();
    return true;
}

void ReadAheadRows::readAll()
{
    try {
        bool more = true;
        while (more) {
            Batch* batch = takeFree();
            if (!batch)
                return;
            std::size_t rows = 0;
            more = fill(*batch, rows);
            {
                std::lock_guard lock(mutex_);
                // A range ending exactly at a batch boundary yields zero rows. Such a batch
                // returns to the pool instead of being queued, so every queued batch has at least
                // one row.
                if (rows > 0)
                    filled_.push_back({batch, rows});
                else
                    free_.push_back(batch);
            }
            changed_.notify_all();
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        error_ = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

/// Reads up to a batch of rows, fewer when their blobs fill the batch's share; false when the
/// range ended.
bool ReadAheadRows::fill(Batch& batch, std::size_t& rows)
{
    qint64 bytes = 0;
    for (Row& row : batch) {
        if (!reader_.nextInto(row.values())) {
            // Rows past the last one read may still hold pictures from the batch's previous use.
            // For example, a batch stopped after 10 rows clears rows 10 to 255.
            releaseBlobs(batch, rows);
            return false;
        }
        ++rows;
        bytes += blobBytes(row);
        // The row that reaches the share is kept, so a batch can go over it by that row's
        // pictures.
        if (bytes >= kBatchBlobBytes) {
            releaseBlobs(batch, rows);
            return true;
        }
    }
    return true;
}

qint64 ReadAheadRows::blobBytes(const Row& row) const
{
    qint64 bytes = 0;
    for (int column : blobColumns_) {
        if (const QByteArray* blob = std::get_if<QByteArray>(&row.at(column)))
            bytes += blob->size();
    }
    return bytes;
}

void ReadAheadRows::releaseBlobs(Batch& batch, std::size_t from) const
{
    for (std::size_t i = from; i < batch.size(); ++i) {
        for (int column : blobColumns_)
            batch[i].at(column) = FieldValue();
    }
}

bool ReadAheadRows::workerWaits() const
{
    // Called with the mutex held. For example, 3 filled batches plus the current one, with none
    // free, make 4 and the worker is idle.
    return finished_ || (free_.empty() && filled_.size() + (current_ ? 1 : 0) == batches_.size());
}

std::size_t ReadAheadRows::rowsAhead()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return workerWaits(); });
    // Only the rows of the current batch not yet returned by next() count.
    std::size_t rows = current_ ? currentRows_ - at_ : 0;
    for (const Filled& filled : filled_)
        rows += filled.rows;
    return rows;
}

/// A batch to fill, waiting for the consumer to hand one back; nullptr when stopping.
ReadAheadRows::Batch* ReadAheadRows::takeFree()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || stopping_; });
    if (stopping_)
        return nullptr;
    Batch* batch = free_.back();
    free_.pop_back();
    return batch;
}

} // namespace rova::formats
