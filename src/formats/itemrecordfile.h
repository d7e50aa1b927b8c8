#pragma once

#include "formats/itemcliprecord.h"
#include "formats/recordfilereader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace rova::db {
class DataSet;
}

namespace rova::formats {

class RecordFileWriter;

/// Reads a file of item records (the item clipboard, undo, redo and code-change files): each
/// record followed by its picture's JPEG bytes. next() steps past the picture of the record
/// before unless picture() took it.
class ItemRecordReader {
public:
    explicit ItemRecordReader(const QString& path);

    /// The next record; nullopt at the end of the file.
    std::optional<ItemClipRecord> next();
    /// The picture bytes of the record next() returned last (empty when it has none).
    QByteArray picture();
    /// Back to the first record.
    void rewind();
    /// The number of records from the current place to the end; the reader is then at the end.
    int countRemaining();

private:
    void skipPendingPicture();

    RecordFileReader file_;
    qint64 pendingPicture_ = 0;
};

/// Writes a record followed by its picture bytes; the record's picture byte count is set to
/// the picture's size.
void writeItemRecord(RecordFileWriter& file, ItemClipRecord record, QByteArrayView picture);
/// Writes the item the cursor `items` is on (ItemToRecord) with `flag`, and its picture.
void writeItemOf(RecordFileWriter& file, const db::DataSet& items, ItemRecordFlag flag);

} // namespace rova::formats
