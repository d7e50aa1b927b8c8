/*
 * Reads a column layout as fixed-size records from a device or a named file, decodes each record
 * with ColumnLayoutRecord and keeps only entries whose field the catalogue knows and whose width
 * is in range. Each read resets the columns, the skip count and the error first, so one reader can
 * be used again. fail empties the columns, so a failed read leaves none behind.
 */
#include "formats/columnlayoutfilereader.h"

#include "formats/columnlayoutrecord.h"
#include "formats/damagedfile.h"
#include "model/columncatalogue.h"
#include "platform/os/readablefile.h"

namespace rova::formats {

namespace {

bool isAcceptable(const model::ColumnLayoutEntry& entry)
{
    return model::ColumnCatalogue::indexOfField(entry.field) >= 0
        && entry.width >= model::kMinColumnWidth && entry.width <= model::kMaxColumnWidth;
}

} // namespace

bool ColumnLayoutFileReader::read(QIODevice& device)
{
    columns_.clear();
    skipped_ = 0;
    error_.clear();
    while (!device.atEnd()) {
        const QByteArray record = device.read(ColumnLayoutRecord::kSize);
        // A short read has two causes. An empty result means the device gave nothing back. Any
        // other short length means the file ends inside a record: a 500-byte file gives two full
        // records and is then reported with a 60-byte tail (500 % 220).
        if (record.size() != ColumnLayoutRecord::kSize)
            return fail(record.isEmpty()
                    ? unreadableFileMessage(device.errorString())
                    : truncatedRecordMessage(device.size(), ColumnLayoutRecord::kSize));
        take(ColumnLayoutRecord::decode(record));
    }
    return true;
}

bool ColumnLayoutFileReader::read(const QString& fileName)
{
    os::ReadableFile file(fileName, os::kSettingsFileLimit);
    if (!file.open())
        return fail(file.errorText());
    return read(file.file());
}

void ColumnLayoutFileReader::take(const model::ColumnLayoutList& entries)
{
    for (const model::ColumnLayoutEntry& entry : entries) {
        // A rejected entry only raises the skip count, so reading goes on and later entries can
        // still be kept.
        if (isAcceptable(entry))
            columns_.append(entry);
        else
            ++skipped_;
    }
}

bool ColumnLayoutFileReader::fail(const QString& error)
{
    columns_.clear();
    error_ = error;
    return false;
}

} // namespace rova::formats
