/*
 * Holds one save file per target path and passes each call to all of them in turn. The first file
 * that reports failure stops the loop and throws RecordFileError, built from that file's system
 * error. Construction opens every file, write appends the same bytes to each, finish completes
 * them on disk, and commit finishes again before putting each in place.
 */
#include "formats/recordfilewriter.h"

#include "formats/recordfileerror.h"
#include "platform/os/fileerror.h"

#include <QDir>

namespace rova::formats {

RecordFileWriter::RecordFileWriter(const QString& path)
    : RecordFileWriter(QStringList{path})
{
}

RecordFileWriter::RecordFileWriter(const QStringList& paths)
{
    for (const QString& path : paths) {
        files_.push_back(std::make_unique<os::SaveFile>(path, os::SaveFile::LinkAtTarget::Replaced));
        // A file that fails to open throws at once, and the writers already in files_ are
        // destroyed along with the half-built object.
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
    // Finishing first means commit also works when finish was never called.
    finish();
    for (const auto& file : files_)
        if (!file->commit())
            fail(*file);
}

// The file is named once, with the cause and what to do about it, as a table's refusal is.
void RecordFileWriter::fail(const os::SaveFile& file) const
{
    const int error = file.systemError();
    QString message = QStringLiteral("ﾌｧｲﾙ '%1' に書き込めません: %2")
                          .arg(QDir::toNativeSeparators(file.fileName()), os::fileErrorCause(error));
    // The advice is appended on a new line only when the error has some.
    if (const QString advice = os::fileErrorAdvice(error); !advice.isEmpty())
        message += QStringLiteral("。\r\n") + advice;
    throw RecordFileError(message);
}

} // namespace rova::formats
