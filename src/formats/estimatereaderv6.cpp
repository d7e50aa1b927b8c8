/*
 * Reads a current-generation estimate file in one piece. The whole device goes into memory,
 * V6Decoder turns the bytes into an EstimateContent, and WorkTableStore::store writes that under
 * the caller's key. Failures become a message in error_ rather than an exception. ReadEstimateV6
 * wraps the reader and turns a false result into EstimateFileError.
 */
#include "formats/estimatereaderv6.h"

#include "formats/estimatefileerror.h"
#include "formats/v6decoder.h"
#include "formats/worktablestore.h"

#include <QDir>
#include <QFile>

namespace rova::formats {

EstimateReaderV6::EstimateReaderV6(WorkTableStore& tables)
    : tables_(tables)
{
}

bool EstimateReaderV6::read(const QString& fileName, const QString& key, GridLayoutRows layouts)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("ﾌｧｲﾙ %1 を開けません: %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return read(file, key, fileName, layouts);
}

bool EstimateReaderV6::read(
    QIODevice& device, const QString& key, const QString& filePath, GridLayoutRows layouts)
{
    // Cleared first, so a failed or not-an-estimate read never shows the previous read's result or
    // view.
    result_ = 0;
    view_ = {};
    error_.clear();
    const QByteArray bytes = device.readAll();
    try {
        EstimateContent content;
        const bool withLayouts = layouts == GridLayoutRows::Stored;
        // The Mode alone tells the decoder whether grid layouts are decoded; store gets the same
        // flag.
        const auto mode
            = withLayouts ? V6Decoder::Mode::Estimate : V6Decoder::Mode::EstimateWithoutLayouts;
        // A file that is not an estimate stops here with result 1, before anything is stored.
        if (V6Decoder(mode).decode(bytes, content) == V6Decoder::Status::NotEstimateFile) {
            result_ = 1;
            return true;
        }
        tables_.store(content, key, filePath, withLayouts);
        result_ = content.version;
        view_ = content.view;
        return true;
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

bool EstimateReaderV6::fail(const QString& message)
{
    error_ = message;
    return false;
}

ReadEstimateResult ReadEstimateV6(
    WorkTableStore& tables, const QString& fileName, const QString& key, GridLayoutRows layouts)
{
    EstimateReaderV6 reader(tables);
    if (!reader.read(fileName, key, layouts))
        throw EstimateFileError(reader.errorString());
    // detailColumns stays empty: this generation carries no detail-grid columns.
    return {reader.result(), reader.viewState(), {}};
}

} // namespace rova::formats
