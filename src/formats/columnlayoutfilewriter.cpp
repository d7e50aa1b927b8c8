/*
 * Encodes a column list as consecutive records and writes them to a device. A named file goes
 * through SaveFile, and only its commit puts the written file in place.
 */
#include "formats/columnlayoutfilewriter.h"

#include "formats/columnlayoutrecord.h"
#include "platform/os/savefile.h"

#include <QIODevice>

namespace rova::formats {

bool ColumnLayoutFileWriter::write(QIODevice& device, const model::ColumnLayoutList& columns)
{
    error_.clear();
    // Columns go out in chunks of kEntries. 45 columns give records from 0, 20 and 40, and the
    // last holds 5 entries and 15 zero slots. An empty list writes nothing.
    for (qsizetype first = 0; first < columns.size(); first += ColumnLayoutRecord::kEntries) {
        const QByteArray record
            = ColumnLayoutRecord::encode(columns.mid(first, ColumnLayoutRecord::kEntries));
        // A short write stops at once, so a partly written record ends the run with the device's
        // error.
        if (device.write(record) != record.size())
            return fail(device.errorString());
    }
    return true;
}

bool ColumnLayoutFileWriter::write(const QString& fileName, const model::ColumnLayoutList& columns)
{
    os::SaveFile file(fileName);
    if (!file.open())
        return fail(file.errorString());
    write(file.device(), columns); // a failed write sticks: the commit fails and says why
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool ColumnLayoutFileWriter::fail(const QString& error)
{
    error_ = error;
    return false;
}

} // namespace rova::formats
