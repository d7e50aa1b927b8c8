/*
 * Writes a column layout as consecutive records of at most TColumnLayoutRecord::kEntries entries
 * each. It writes either to an open device or to a named file through QSaveFile, and keeps the
 * last failure's text in error_.
 */
#include "core/columnlayoutfilewriter.h"

#include "core/columnlayoutrecord.h"

#include <QSaveFile>

namespace rova::core {

bool ColumnLayoutFileWriter::write(QIODevice& device, const ColumnLayoutList& columns)
{
    error_.clear();
    // Splits the list into chunks; were kEntries 10, 23 columns would give records for 0–9, 10–19
    // and 20–22. An empty list writes nothing and succeeds.
    for (qsizetype first = 0; first < columns.size(); first += TColumnLayoutRecord::kEntries) {
        const QByteArray record
            = TColumnLayoutRecord::encode(columns.mid(first, TColumnLayoutRecord::kEntries));
        // A short write counts as a failure, not only an error return of -1.
        if (device.write(record) != record.size())
            return fail(device.errorString());
    }
    return true;
}

bool ColumnLayoutFileWriter::write(const QString& fileName, const ColumnLayoutList& columns)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!write(file, columns)) {
        // Discards the temporary file, so the file already on disk is left as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool ColumnLayoutFileWriter::fail(const QString& error)
{
    error_ = error;
    return false;
}

} // namespace rova::core
