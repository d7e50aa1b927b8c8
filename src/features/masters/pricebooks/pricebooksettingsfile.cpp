/*
 * Reads and writes a price-book import's settings file in the items-master folder, and tells by
 * its extension whether a chosen input file is read as CSV.
 */
#include "features/masters/pricebooks/pricebooksettingsfile.h"

#include "features/masters/pricebooks/pricebooktarget.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"

#include <QDir>
#include <QFileInfo>

namespace rova::masters {

namespace {

QString pathOf(const QString& folder, const char* fileName)
{
    return QDir(folder).filePath(QString::fromLatin1(fileName));
}

} // namespace

formats::PriceBookSettings LoadPriceBookSettings(
    const QString& folder, const char* fileName, int cells)
{
    formats::PriceBookSettings settings;
    QStringList empty;
    empty.resize(cells);
    // The default table is one row of cells empty strings, matching the grid's empty placeholder
    // row.
    settings.rows = {empty};
    // A settings file that cannot be read leaves the defaults, as a missing one does.
    if (const auto bytes
        = os::ReadableFile(pathOf(folder, fileName), os::kSettingsFileLimit).readAll())
        formats::ReadPriceBookSettings(*bytes, settings, cells);
    return settings;
}

void SavePriceBookSettings(
    const QString& folder, const char* fileName, const formats::PriceBookSettings& settings)
{
    QString error;
    // The error text from writeFile becomes the message the dialog shows.
    if (!os::SaveFile::writeFile(
            pathOf(folder, fileName), formats::WritePriceBookSettings(settings), &error))
        throw PriceBookImportError(error);
}

bool IsCsvFileName(const QString& fileName)
{
    // Only the last suffix counts: "A.CSV" is CSV, "a.csv.bak" is not.
    return QFileInfo(fileName).suffix().toLower() == QLatin1String("csv");
}

} // namespace rova::masters
