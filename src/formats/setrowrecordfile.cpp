#include "formats/setrowrecordfile.h"

#include "formats/recordfilereader.h"
#include "formats/recordfilewriter.h"

namespace rova::formats {

std::vector<model::TSetRowRecord> readSetRowRecords(const QString& path)
{
    RecordFileReader file(path);
    std::vector<model::TSetRowRecord> records;
    while (const std::optional<QByteArray> bytes = file.read(model::TSetRowRecord::Size))
        records.push_back(*model::TSetRowRecord::fromBytes(*bytes));
    return records;
}

void writeSetRowRecord(RecordFileWriter& file, const model::TSetRowRecord& record)
{
    file.write(record.toBytes());
}

} // namespace rova::formats
