/*
 * Streams estimate bytes into one or more files at once and commits them only after every file has
 * been finished. StreamedSave opens each target, runs the producer with a sink that copies every
 * chunk to each file, and commit() finishes all files before committing any; encodeFromTables
 * feeds such a sink from the work tables.
 */
#include "formats/estimatefilesave.h"

#include "formats/estimatefileerror.h"
#include "formats/worktablestore.h"

namespace rova::formats {

void encodeFromTables(WorkTableStore& tables, const QString& key, const EstimateContent& parts,
    RowSource& layoutRows, const GenerationEncoder& encoder, const ByteSink& sink)
{
    // Both row sources stay alive until encode returns, since the encoder reads them while
    // writing.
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
    : StreamedSave(QStringList{fileName}, produce, link)
{
}

StreamedSave::StreamedSave(const QStringList& fileNames,
    const std::function<void(const ByteSink& sink)>& produce, os::SaveFile::LinkAtTarget link)
{
    for (const QString& fileName : fileNames) {
        files_.push_back(std::make_unique<os::SaveFile>(fileName, link));
        // A failed open throws from the constructor, before produce runs.
        if (!files_.back()->open())
            throw EstimateFileError(files_.back()->errorString());
    }
    produce([&](QByteArrayView bytes) {
        for (const auto& file : files_)
            if (!file->write(bytes))
                throw EstimateFileError(file->errorString());
    });
}

void StreamedSave::finish()
{
    for (const auto& file : files_)
        if (!file->finish())
            throw EstimateFileError(file->errorString());
}

void StreamedSave::commit()
{
    // All files are finished before the first commit, so a finish failure leaves every target
    // uncommitted.
    finish();
    for (const auto& file : files_)
        if (!file->commit())
            throw EstimateFileError(file->errorString());
}

} // namespace rova::formats
