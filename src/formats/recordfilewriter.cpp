#include "formats/recordfilewriter.h"

#include "formats/recordfileerror.h"

namespace rova::formats {

RecordFileWriter::RecordFileWriter(const QString& path)
    : RecordFileWriter(QStringList{path})
{
}

RecordFileWriter::RecordFileWriter(const QStringList& paths)
{
    for (const QString& path : paths) {
        files_.push_back(std::make_unique<os::SaveFile>(path, os::SaveFile::LinkAtTarget::Replaced));
        if (!files_.back()->open())
            fail(*files_.back());
    }
}

RecordFileWriter::~RecordFileWriter() = default;

void RecordFileWriter::write(QByteArrayView bytes)
{
    for (const auto& file : files_)
        if (!file->write(bytes))
            fail(*file);
}

void RecordFileWriter::finish()
{
    for (const auto& file : files_)
        if (!file->finish())
            fail(*file);
}

void RecordFileWriter::commit()
{
    finish();
    for (const auto& file : files_)
        if (!file->commit())
            fail(*file);
}

void RecordFileWriter::fail(const os::SaveFile& file) const
{
    throw RecordFileError(QStringLiteral("ﾌｧｲﾙ '%1' に書き込めません: %2")
                              .arg(file.fileName(), file.errorString()));
}

} // namespace rova::formats
