/*
 * Finds the file a layout picture name stands for under the layout folder, walking the name part
 * by part with case-insensitive matching and refusing anything that leads outside. toLoad picks
 * which name to look up from the format and extension and passes each candidate to resolve, which
 * returns the path, returns empty, or throws for a kind of file that cannot be read.
 */
#include "formats/layoutpicturefile.h"

#include "platform/os/fileerror.h"
#include "platform/os/readablefile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <stdexcept>

namespace rova::formats {

namespace {

/// A part of a path that climbs or that a Windows system reads as climbing ("..", "...").
bool climbs(const QString& part)
{
    // Only parts of two or more dots count, such as ".." or "..."; a lone "." is skipped by
    // resolve.
    return part.size() >= 2 && part.count(u'.') == part.size();
}

bool isAbsolute(const QString& path)
{
    // A leading slash or a ':' second character, as in "C:pic", is absolute; resolve turns
    // backslashes into slashes before calling this.
    return path.startsWith(u'/') || (path.size() >= 2 && path.at(1) == u':');
}

/// The entry `name` of `folder` in whatever case it is spelt; empty when there is none.
QString entryOf(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The exact spelling is tried first, so the folder is listed only when that misses.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

bool liesInside(const QString& path, const QString& folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // The added '/' keeps a sibling folder "pics2" from passing as inside "pics"; a path that
    // cannot be made canonical gives an empty string and so false.
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + u'/');
}

QString withSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + suffix);
}

} // namespace

bool LayoutPictureFile::isItemPlaceholder(const QString& name)
{
    return name.size() == 8 && name.startsWith(QLatin1String("KPr"))
        && name.endsWith(QLatin1String("293"));
}

std::optional<QString> LayoutPictureFile::resolve(const QString& layoutFolder, const QString& name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    if (layoutFolder.isEmpty() || path.trimmed().isEmpty() || isAbsolute(path))
        return std::nullopt;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = layoutFolder;
    for (const QString& part : parts) {
        if (climbs(part))
            return std::nullopt;
        if (part == u".")
            continue;
        current = entryOf(current, part);
        if (current.isEmpty())
            return std::nullopt;
    }
    const int error = os::regularFileError(current);
    if (error == ENOENT)
        return std::nullopt;
    if (error != 0)
        throw std::runtime_error(os::readErrorText(current, error).toStdString());
    // Canonical paths follow links, so a part that matched inside the folder but is a link leading
    // out is refused here.
    if (!liesInside(current, layoutFolder))
        return std::nullopt;
    return current;
}

std::optional<QString> LayoutPictureFile::toLoad(
    const QString& layoutFolder, const QString& name, LayoutFormat format)
{
    if (isItemPlaceholder(name))
        return std::nullopt;
    if (format == LayoutFormat::Old)
        return resolve(layoutFolder, name + QStringLiteral(".bmp"));
    const std::optional<QString> named = resolve(layoutFolder, name);
    // Otherwise the result is the lookup of the ".jpg" sibling: for "a\b.png" that is "a/b.jpg".
    if (!named || QFileInfo(*named).suffix().toLower() == u"bmp")
        return named;
    QString sibling = name;
    sibling.replace(u'\\', u'/');
    return resolve(layoutFolder, withSuffix(sibling, QStringLiteral(".jpg")));
}

} // namespace rova::formats
