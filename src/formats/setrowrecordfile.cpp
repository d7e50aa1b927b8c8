/*
 * Reads and writes the set-row undo and redo files as fixed-size records through RecordFileReader
 * and RecordFileWriter.
 */
#include "formats/setrowrecordfile.h"

#include "formats/recordfilereader.h"
#include "formats/recordfilewriter.h"

namespace rova::formats {

std::vector<model::SetRowRecord> readSetRowRecords(const QString& path)
{
    RecordFileReader file(path);
    std::vector<model::SetRowRecord> records;
    // The loop stops when read yields no value; each chunk it does yield is exactly one record's
    // Size bytes.
    while (const std::optional<QByteArray> bytes = file.read(model::SetRowRecord::Size))
        records.push_back(*model::SetRowRecord::fromBytes(*bytes));
    return records;
}

void writeSetRowRecord(RecordFileWriter& file, const model::SetRowRecord& record)
{
    file.write(record.toBytes());
}

} // namespace rova::formats
