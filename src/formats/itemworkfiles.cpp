/*
 * Resolves the fixed names of the items manager's work files against one work folder given at
 * construction. Each accessor joins its name to the folder through QDir::filePath, which supplies
 * the separator between them.
 */
#include "formats/itemworkfiles.h"

#include <QDir>

namespace rova::formats {

ItemWorkFiles::ItemWorkFiles(const QString& workFolder)
    : folder_(workFolder)
{
}

QString ItemWorkFiles::clipboard() const
{
    return path("temphin.dat");
}

QString ItemWorkFiles::codeChangeScratch() const
{
    return path("temphin2.dat");
}

QString ItemWorkFiles::itemUndo() const
{
    return path("hinundo1.dat");
}

QString ItemWorkFiles::itemRedo() const
{
    return path("hinundo2.dat");
}

QString ItemWorkFiles::setRowUndo() const
{
    return path("setundo1.dat");
}

QString ItemWorkFiles::setRowRedo() const
{
    return path("setundo2.dat");
}

QString ItemWorkFiles::path(const char* name) const
{
    // The names are plain Latin-1 file names, so fromLatin1 converts them unchanged.
    return QDir(folder_).filePath(QString::fromLatin1(name));
}

} // namespace rova::formats
