#include "formats/estimatefilesave.h"

#include "formats/estimatefileerror.h"
#include "formats/worktablestore.h"

namespace rova::formats {

void encodeFromTables(WorkTableStore& tables, const QString& key, const EstimateContent& parts,
    RowSource& layoutRows, const GenerationEncoder& encoder, const ByteSink& sink)
{
    const std::unique_ptr<RowSource> lines = tables.lineRows(key);
    const std::unique_ptr<RowSource> workItems = tables.workItemRows(key);
    encoder.encode(parts, {*lines, *workItems, layoutRows}, sink);
}

void saveStreamed(const QString& fileName, const std::function<void(const ByteSink& sink)>& produce,
    os::SaveFile::LinkAtTarget link)
{
    os::SaveFile file(fileName, link);
    if (!file.open())
        throw EstimateFileError(file.errorString());
    produce([&](QByteArrayView bytes) {
        if (!file.write(bytes))
            throw EstimateFileError(file.errorString());
    });
    if (!file.commit())
        throw EstimateFileError(file.errorString());
}

} // namespace rova::formats
