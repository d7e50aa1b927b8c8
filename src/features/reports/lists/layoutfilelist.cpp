/*
 * Builds the list of layout files a list print dialog offers. It checks each file of the folder in
 * name order, hidden and system files included. A file whose name has a layout extension and whose
 * page setup reads with the wanted report kind becomes an entry with its paper text and
 * design-resolution flag.
 */
#include "features/reports/lists/layoutfilelist.h"

#include "features/reports/form/designresolution.h"
#include "formats/reportlayoutreader.h"
#include "formats/reportpaper.h"

#include <QDir>
#include <QFileInfo>

namespace rova::reports {

namespace {

bool isLayoutName(const QString& name)
{
    // The extension test is case-sensitive, so "LIST.RP5" is not listed.
    for (const char* extension : {".rp5", ".rp4", ".rp2", ".vrp"})
        if (name.endsWith(QLatin1String(extension), Qt::CaseSensitive))
            return true;
    return false;
}

} // namespace

std::vector<LayoutFileEntry> ListReportFilesOfKind(const QString& folder, char kind)
{
    std::vector<LayoutFileEntry> entries;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!isLayoutName(name))
            continue;
        formats::ReportLayoutReader reader;
        // A file that fails to read or has no page setup is skipped instead of failing the whole
        // list.
        if (!reader.readPageSetup(dir.filePath(name)) || !reader.layout().pageSetup)
            continue;
        const formats::LayoutPageSetup& page = *reader.layout().pageSetup;
        if (page.reportKind != kind)
            continue;
        entries.push_back({name,
            formats::paperText(page.paperCode, page.customWidth, page.customLength),
            placedAtDesignResolution(reader.layout())});
    }
    return entries;
}

} // namespace rova::reports
