/*
 * Reads and writes files of item records in which each fixed-size record is followed by as many
 * picture bytes as its pictureSize says. The reader keeps pendingPicture_, the picture bytes still
 * ahead of the file position after next(). picture() consumes them; otherwise the following next()
 * skips them, so every read starts on a record. The writers set pictureSize from the picture they
 * are given, so the count always matches the bytes that follow.
 */
#include "formats/itemrecordfile.h"

#include "formats/itemrecordmapping.h"
#include "formats/recordfilewriter.h"

namespace rova::formats {

ItemRecordReader::ItemRecordReader(const QString& path)
    : file_(path)
{
}

std::optional<ItemClipRecord> ItemRecordReader::next()
{
    skipPendingPicture();
    const std::optional<QByteArray> bytes = file_.read(ItemClipRecord::kSize);
    if (!bytes)
        return std::nullopt;
    std::optional<ItemClipRecord> record = ItemClipRecord::fromBytes(*bytes);
    // A negative count is taken as no picture, so skipPendingPicture never gets a negative
    // distance.
    pendingPicture_ = std::max<qint64>(record->pictureSize, 0);
    return record;
}

QByteArray ItemRecordReader::picture()
{
    const qint64 size = pendingPicture_;
    // Cleared before reading, so a second call returns empty instead of reading the next record's
    // bytes as a picture.
    pendingPicture_ = 0;
    if (size == 0)
        return {};
    return file_.readExactly(size);
}

void ItemRecordReader::rewind()
{
    // Cleared so that the first next() after rewinding does not skip the start of the first
    // record.
    pendingPicture_ = 0;
    file_.rewind();
}

int ItemRecordReader::countRemaining()
{
    int count = 0;
    // Each next() also skips the picture of the record before, so the count steps from record to
    // record.
    while (next())
        ++count;
    return count;
}

void ItemRecordReader::skipPendingPicture()
{
    file_.skip(pendingPicture_);
    pendingPicture_ = 0;
}

void writeItemRecord(RecordFileWriter& file, ItemClipRecord record, QByteArrayView picture)
{
    // The count is set from the bytes actually written, so a stale count in the caller's record
    // can never disagree with them.
    record.pictureSize = std::int32_t(picture.size());
    file.write(record.toBytes());
    file.write(picture);
}

void writeItemOf(RecordFileWriter& file, const db::DataSet& items, ItemRecordFlag flag)
{
    ItemClipRecord record = ItemToRecord(items);
    record.flag = flag;
    writeItemRecord(file, record, ItemPicture(items));
}

} // namespace rova::formats
