/*
 * Holds the staging place an estimate copy is written through, and turns error texts naming that
 * file into texts naming what the user knows. The constructor makes an os::StagingFolder. A
 * runtime_error from it is kept as the error text and leaves the staging pointer null, which
 * isValid reports. writeRefusal and namingFileAs rewrite texts. removeLeftBehind clears what
 * earlier runs left and keeps quiet about failures.
 */
#include "documents/estimatecopyfile.h"

#include "documents/estimatedocument.h"
#include "platform/os/stagingfolder.h"

#include <QDir>

#include <stdexcept>

namespace rova::documents {

EstimateCopyFile::EstimateCopyFile(const QString& folder, const EstimateDocument& source)
    : folder_(folder)
    , sourceName_(source.filePath().isEmpty() ? source.caption()
                                              : QDir::toNativeSeparators(source.filePath()))
{
    try {
        staging_ = std::make_unique<os::StagingFolder>(folder);
        // A fixed name is enough because each staging folder belongs to one copy.
        path_ = QDir(staging_->path()).filePath(QStringLiteral("~=temp.qi6"));
    } catch (const std::runtime_error& error) {
        error_ = QString::fromUtf8(error.what());
    }
}

EstimateCopyFile::~EstimateCopyFile() = default;

// The cause follows the file's name after ": " (os::SaveFile).
QString EstimateCopyFile::writeRefusal(const QString& text) const
{
    const QString copy = QDir::toNativeSeparators(path_);
    // Example: the text "<copy path>: disk full" becomes the fixed folder message with this
    // object's folder, followed by ": disk full". A text that does not name the copy is returned
    // unchanged.
    const qsizetype named = text.indexOf(copy);
    if (named < 0)
        return text;
    // The search for ": " starts after the file name, so a colon inside the path is never taken
    // for the cause.
    const qsizetype cause = text.indexOf(QStringLiteral(": "), named + copy.size());
    return QStringLiteral("ﾌｫﾙﾀﾞ '%1' に書き込めません").arg(QDir::toNativeSeparators(folder_))
        + (cause < 0 ? QString() : text.mid(cause));
}

// What cannot go now stays for the next copy, which says why.
void EstimateCopyFile::removeLeftBehind(const QString& folder)
{
    try {
        os::StagingFolder::removeAbandoned(folder);
    } catch (const std::runtime_error&) {
    }
}

QString namingFileAs(const QString& text, const QString& path, const QString& name)
{
    // Replaces on a copy of `text`. Only the native-separator form of `path` is matched.
    return QString(text).replace(QDir::toNativeSeparators(path), name);
}

} // namespace rova::documents
