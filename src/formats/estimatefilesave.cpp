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
    StreamedSave(fileName, produce, link).commit();
}

StreamedSave::StreamedSave(const QString& fileName,
    const std::function<void(const ByteSink& sink)>& produce, os::SaveFile::LinkAtTarget link)
    : file_(fileName, link)
{
    if (!file_.open())
        throw EstimateFileError(file_.errorString());
    produce([&](QByteArrayView bytes) {
        if (!file_.write(bytes))
            throw EstimateFileError(file_.errorString());
    });
}

void StreamedSave::commit()
{
    if (!file_.commit())
        throw EstimateFileError(file_.errorString());
}

} // namespace rova::formats
