#include "formats/columnlayoutfilereader.h"

#include "formats/columnlayoutrecord.h"
#include "model/columncatalogue.h"

#include <QFile>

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
        if (record.size() != ColumnLayoutRecord::kSize)
            return fail(record.isEmpty() && !device.errorString().isEmpty()
                    ? device.errorString()
                    : QStringLiteral("the file ends inside a column layout record"));
        take(ColumnLayoutRecord::decode(record));
    }
    return true;
}

bool ColumnLayoutFileReader::read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    return read(file);
}

void ColumnLayoutFileReader::take(const model::ColumnLayoutList& entries)
{
    for (const model::ColumnLayoutEntry& entry : entries) {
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
