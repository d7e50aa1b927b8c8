#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace rova::formats {

/// Reads the fixed-size records of a file one after another, a buffer of them at a time, so a
/// file of any size is walked in little memory. The current record and the one after it can be
/// looked at together. Shared by the estimate decoders and the extraction of embedded report
/// files.
class RecordStream {
public:
    /// Reads `file` from its start in records of `recordSize` bytes. The file must be one that
    /// knows its size (a file or a buffer).
    RecordStream(QIODevice& file, int recordSize);

    int recordSize() const { return recordSize_; }
    /// The bytes of the file.
    qint64 fileSize() const { return fileSize_; }
    /// The whole records the file holds.
    qint64 count() const { return fileSize_ / recordSize_; }
    /// The bytes after the last whole record (0 for a file of whole records).
    qint64 remainder() const { return fileSize_ % recordSize_; }
    /// The bytes of the file after the current record.
    qint64 bytesAfter() const { return fileSize_ - (index_ + 1) * recordSize_; }

    /// Moves to the next record (the first on the first call); false after the last one.
    /// Throws EstimateFileError when the file cannot be read or is shorter than it was.
    bool next();
    /// The number of the current record, from 0.
    qint64 index() const { return index_; }
    /// The current record; valid until the next call of next() or peek().
    QByteArrayView record() const;
    /// Byte 0 of the current record, its kind.
    unsigned char kind() const;
    /// The record after the current one, or an empty view at the end of the file; valid until
    /// the next call of next() or peek().
    QByteArrayView peek();

private:
    /// Reads records into the buffer so that it holds the records from `first` on.
    void fillFrom(qint64 first);
    qint64 buffered(qint64 index) const;

    QIODevice& file_;
    int recordSize_;
    qint64 fileSize_;
    QByteArray buffer_;
    qint64 bufferFirst_ = 0; ///< number of the first record in the buffer
    qint64 bufferCount_ = 0; ///< records in the buffer
    qint64 index_ = -1;
};

} // namespace rova::formats
