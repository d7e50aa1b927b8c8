#pragma once

#include "platform/os/readablefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace rova::formats {

/// Reads a record file of the work folder piece by piece. A missing file reads as empty; a
/// file that ends inside a piece, or cannot be read, throws RecordFileError.
class RecordFileReader {
public:
    explicit RecordFileReader(const QString& path);

    /// The next `size` bytes; nullopt at the end of the file.
    std::optional<QByteArray> read(qint64 size);
    /// The next `size` bytes, which must be there.
    QByteArray readExactly(qint64 size);
    /// Goes past `size` bytes.
    void skip(qint64 size);
    /// Back to the start.
    void rewind();

private:
    [[noreturn]] void fail(const QString& reason) const;
    /// Fails for the read or seek of the file that just failed, saying why.
    [[noreturn]] void failReading();

    os::ReadableFile readable_;
    QFile& file_;
    bool missing_ = false;
};

} // namespace rova::formats
