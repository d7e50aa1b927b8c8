/*
 * Maps a grid layout number to its layout file name and resolves that name in a folder. Three
 * layouts have fixed names, and any other number goes into the name: layout 12 gives
 * Q8Drv2b12.dat.
 */
#include "formats/columnlayoutfiles.h"

#include "platform/os/folderfiles.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace rova::formats {

QString ColumnLayoutFiles::fileName(model::GridLayoutNo layout)
{
    switch (layout) {
    case model::glInvoice:
        return u"Q8Drv2c.dat"_s;
    case model::glCompoundInput:
        return u"Q8Drv2e.dat"_s;
    case model::glEstimate:
        return u"Q8Drv2b.dat"_s;
    default:
        return u"Q8Drv2b%1.dat"_s.arg(int(layout));
    }
}

QString ColumnLayoutFiles::find(const QString& folder, model::GridLayoutNo layout)
{
    return os::FolderFiles::find(folder, fileName(layout));
}

QString ColumnLayoutFiles::target(const QString& folder, model::GridLayoutNo layout)
{
    const QString existing = find(folder, layout);
    // The existing file is preferred, so a rewrite keeps its spelling instead of adding a second
    // file that differs only in case.
    return existing.isEmpty() ? QDir(folder).filePath(fileName(layout)) : existing;
}

} // namespace rova::formats
