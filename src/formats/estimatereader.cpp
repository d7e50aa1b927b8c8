#include "formats/estimatereader.h"

#include "formats/estimatecontent.h"
#include "formats/worktablestore.h"
#include "platform/os/readablefile.h"

#include <QDir>

namespace rova::formats {

QString unreadableEstimateMessage(const QString& filePath, const QString& cause)
{
    return QStringLiteral("ﾌｧｲﾙ %1 を読めません: %2")
        .arg(QDir::toNativeSeparators(filePath), cause);
}

QString notEstimateFileMessage(const QString& filePath)
{
    return unreadableEstimateMessage(filePath, QString::fromUtf8(kNotEstimateFileMessage));
}

EstimateReader::EstimateReader(WorkTableStore& tables)
    : tables_(tables)
{
}

bool EstimateReader::read(const QString& fileName, const QString& key, GridLayoutRows layouts)
{
    // No bound here: each decoder refuses a file larger than any estimate of its format.
    os::ReadableFile file(fileName);
    if (!file.open())
        return fail(QStringLiteral("ﾌｧｲﾙ %1 を開けません: %2")
                        .arg(QDir::toNativeSeparators(fileName), file.cause()));
    return read(file.file(), key, fileName, layouts);
}

bool EstimateReader::read(
    QIODevice& device, const QString& key, const QString& filePath, GridLayoutRows layouts)
{
    result_ = 0;
    view_ = {};
    detailColumns_.clear();
    error_.clear();
    try {
        EstimateContent content;
        const bool withLayouts = layouts == GridLayoutRows::Stored;
        const std::unique_ptr<StoredEstimate> storing
            = tables_.startStoring(key, filePath, withLayouts);
        // A version word of 1 is the result that means "not an estimate file": such a file
        // adds nothing either (the rows handed over roll back with the unfinished store).
        if (!decode(device, content, withLayouts, *storing) || content.version == 1) {
            result_ = 1;
            return true;
        }
        storing->finish(content);
        result_ = content.version;
        view_ = content.view;
        if (withLayouts)
            detailColumns_ = std::move(content.detailColumns);
        return true;
    } catch (const std::exception& error) {
        return fail(filePath, QString::fromUtf8(error.what()));
    }
}

bool EstimateReader::fail(const QString& message)
{
    error_ = message;
    return false;
}

bool EstimateReader::fail(const QString& filePath, const QString& message)
{
    if (filePath.isEmpty())
        return fail(message);
    return fail(unreadableEstimateMessage(filePath, message));
}

} // namespace rova::formats
