/*
 * Maps each grid layout to the name of its layout file and resolves that name in a folder. find
 * defers the look-up to FolderFiles; target uses the path find returns, or composes a new path in
 * the folder when nothing is found.
 */
#include "core/columnlayoutfiles.h"

#include "core/folderfiles.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace rova::core {

QString ColumnLayoutFiles::fileName(TGridLayoutNo layout)
{
    switch (layout) {
    case glInvoice:
        return u"Q8Drv2c.dat"_s;
    case glCompoundInput:
        return u"Q8Drv2e.dat"_s;
    case glEstimate:
        return u"Q8Drv2b.dat"_s;
    default:
        // Layouts other than the three named ones put their number in the name; for example,
        // layout 3 gives "Q8Drv2b3.dat".
        return u"Q8Drv2b%1.dat"_s.arg(int(layout));
    }
}

QString ColumnLayoutFiles::find(const QString& folder, TGridLayoutNo layout)
{
    return FolderFiles::find(folder, fileName(layout));
}

QString ColumnLayoutFiles::target(const QString& folder, TGridLayoutNo layout)
{
    const QString existing = find(folder, layout);
    // An existing file's found path is preferred, so a write goes to the file already there.
    return existing.isEmpty() ? QDir(folder).filePath(fileName(layout)) : existing;
}

} // namespace rova::core
