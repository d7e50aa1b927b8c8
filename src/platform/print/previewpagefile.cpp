/*
 * Reads pages from the preview page file by validating each slice header before reading the slice
 * body. sliceSizeAt checks a header and that the size it announces fits in what remains of the
 * file. readPage decodes exactly that many bytes, and scanPageOffsets chains the sizes from offset
 * 0 to list every page.
 */
#include "platform/print/previewpagefile.h"

#include "platform/print/previewpageslice.h"

namespace rova::print {

namespace {

QString notAPreviewFile()
{
    return QStringLiteral("ﾌﾟﾚﾋﾞｭｰﾌｧｲﾙではありません。");
}

} // namespace

bool PreviewPageFile::open(const QString& fileName)
{
    // Reopening resets the current page and next offset, so nothing from an earlier file carries
    // over.
    close();
    file_.setFileName(fileName);
    if (!file_.open(QIODevice::ReadOnly))
        return fail(file_.errorString());
    return true;
}

void PreviewPageFile::close()
{
    file_.close();
    page_ = {};
    nextOffset_ = 0;
}

std::optional<qint64> PreviewPageFile::sliceSizeAt(qint64 offset)
{
    if (!file_.isOpen() || offset < 0 || !file_.seek(offset))
        return std::nullopt;
    const std::optional<qint64> size
        = previewslice::sliceSize(file_.read(previewslice::kHeaderSize));
    // A size beyond the remaining bytes means a truncated or damaged slice, so read() is never
    // asked for more than the file holds.
    if (!size || *size > file_.size() - offset)
        return std::nullopt;
    return size;
}

bool PreviewPageFile::readPage(qint64 offset)
{
    page_ = {};
    const std::optional<qint64> size = sliceSizeAt(offset);
    // Reading the header moved the position past it, so this seeks back: decode expects the whole
    // slice, header included.
    if (!size || !file_.seek(offset))
        return fail(notAPreviewFile());
    QString error;
    std::optional<RecordedPage> page = previewslice::decode(file_.read(*size), error);
    if (!page)
        return fail(error);
    page_ = std::move(*page);
    nextOffset_ = offset + *size;
    return true;
}

bool PreviewPageFile::scanPageOffsets(std::vector<qint64>& offsets)
{
    offsets.clear();
    if (!file_.isOpen())
        return fail(notAPreviewFile());
    // sliceSize rejects sizes below the header size, so each step advances at least 16 bytes and
    // the loop ends; an empty file gives no offsets and succeeds.
    for (qint64 offset = 0; offset < file_.size();) {
        const std::optional<qint64> size = sliceSizeAt(offset);
        if (!size)
            return fail(notAPreviewFile());
        offsets.push_back(offset);
        offset += *size;
    }
    return true;
}

bool PreviewPageFile::fail(const QString& error)
{
    error_ = error;
    return false;
}

} // namespace rova::print
