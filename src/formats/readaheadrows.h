#pragma once

#include "formats/rowsource.h"
#include "platform/db/rangereader.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rova::formats {

/// Rows of a range read ahead on a worker thread in batches, so reading the table and using
/// its rows run side by side (writing a large estimate reads its lines while encoding them).
/// A batch ends early once the pictures of its rows (blob fields) take a quarter of the
/// picture limit, so the rows read ahead hold about one limit of pictures, plus one picture a
/// batch, whatever the estimate's pictures. The reader's connection belongs to the worker
/// until the source is destroyed, which stops and joins it. A read error reaches the caller
/// at `next()`.
class ReadAheadRows : public RowSource {
public:
    ReadAheadRows(db::RangeReader reader, const db::TableDef& def);
    ~ReadAheadRows() override;
    ReadAheadRows(const ReadAheadRows&) = delete;
    ReadAheadRows& operator=(const ReadAheadRows&) = delete;

    const Row* next() override;
    /// Rows read and not handed out yet, once the worker waits for a batch handed back or has
    /// read the range (for tests of the read-ahead's bound).
    std::size_t rowsAhead();

private:
    using Batch = std::vector<Row>;
    struct Filled {
        Batch* batch;
        std::size_t rows;
    };

    void readAll();
    bool fill(Batch& batch, std::size_t& rows);
    /// The bytes of the blob fields of `row`.
    qint64 blobBytes(const Row& row) const;
    /// Drops the blobs a batch's rows from `from` on still hold from an earlier fill.
    void releaseBlobs(Batch& batch, std::size_t from) const;
    Batch* takeFree();
    bool takeFilled();
    /// Every batch is filled or handed out, or the range is read: the worker reads no more.
    bool workerWaits() const;

    db::RangeReader reader_;
    std::vector<int> blobColumns_;
    std::vector<Batch> batches_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch*> free_;
    std::deque<Filled> filled_;
    bool finished_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;

    // Consumer side: the batch being handed out.
    Batch* current_ = nullptr;
    std::size_t currentRows_ = 0;
    std::size_t at_ = 0;

    std::thread worker_;
};

} // namespace rova::formats
