#include "platform/print/previewpagefile.h"

#include "platform/os/savefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace rova::print {

namespace {

constexpr quint32 kMagic = 0x52565056; // "RVPV"
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
/// Counts beyond these are damage, not pages.
constexpr quint32 kMaxPages = 100000;
constexpr quint32 kMaxOperations = 10000000;

using Kind = CanvasOperation::Kind;

void writeMetrics(QDataStream& out, const DeviceMetrics& m)
{
    out << qint32(m.dpiX) << qint32(m.dpiY) << qint32(m.offsetX) << qint32(m.offsetY)
        << qint32(m.pageWidth) << qint32(m.pageHeight);
}

DeviceMetrics readMetrics(QDataStream& in)
{
    qint32 v[6] = {};
    for (qint32& value : v)
        in >> value;
    return DeviceMetrics{v[0], v[1], v[2], v[3], v[4], v[5]};
}

quint8 fontFlags(const Font& font)
{
    return quint8((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0)
        | (font.strikeOut ? 8 : 0));
}

void writeOperation(QDataStream& out, const CanvasOperation& op)
{
    out << qint32(op.kind) << qint32(op.rect.left) << qint32(op.rect.top) << qint32(op.rect.right)
        << qint32(op.rect.bottom) << op.from << op.to << op.text;
    out << op.font.family << qint32(op.font.points) << fontFlags(op.font) << op.font.colour;
    out << qint32(op.characterSpacing) << qint32(op.alignment) << op.wordBreak;
    out << op.pen.colour << qint32(op.pen.style) << qint32(op.pen.width);
    out << op.brush.colour << qint32(op.brush.style);
    out << !op.image.isNull();
    if (!op.image.isNull())
        out << op.image;
}

bool readOperation(QDataStream& in, CanvasOperation& op)
{
    qint32 kind = 0, left = 0, top = 0, right = 0, bottom = 0;
    in >> kind >> left >> top >> right >> bottom >> op.from >> op.to >> op.text;
    if (kind < int(Kind::Text) || kind > int(Kind::Image))
        return false;
    op.kind = Kind(kind);
    op.rect = DeviceRect{left, top, right, bottom};
    qint32 points = 0, spacing = 0, alignment = 0, penStyle = 0, penWidth = 0, brushStyle = 0;
    quint8 flags = 0;
    bool hasImage = false;
    in >> op.font.family >> points >> flags >> op.font.colour;
    in >> spacing >> alignment >> op.wordBreak;
    in >> op.pen.colour >> penStyle >> penWidth;
    in >> op.brush.colour >> brushStyle >> hasImage;
    if (hasImage)
        in >> op.image;
    op.font = fontOf(op.font.family, points, flags, op.font.colour);
    op.characterSpacing = spacing;
    op.alignment
        = alignment >= 0 && alignment <= 2 ? TextAlignment(alignment) : TextAlignment::Left;
    op.pen.style = penStyleOf(penStyle);
    op.pen.width = penWidth;
    op.brush.style = brushStyleOf(brushStyle);
    return in.status() == QDataStream::Ok;
}

} // namespace

bool PreviewPageFile::write(const QString& fileName, const std::vector<RecordedPage>& pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << quint32(pages.size());
    for (const RecordedPage& page : pages) {
        writeMetrics(out, page.metrics);
        out << quint32(page.operations.size());
        for (const CanvasOperation& operation : page.operations)
            writeOperation(out, operation);
    }
    if (!os::SaveFile::writeFile(fileName, bytes, &error_))
        return false;
    pages_ = pages;
    return true;
}

bool PreviewPageFile::read(const QString& fileName)
{
    pages_.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0, pageCount = 0;
    in >> magic >> version >> pageCount;
    if (magic != kMagic || version != kVersion || pageCount > kMaxPages)
        return fail(QStringLiteral("ﾌﾟﾚﾋﾞｭｰﾌｧｲﾙではありません。"));
    for (quint32 p = 0; p < pageCount; ++p) {
        RecordedPage page{readMetrics(in), {}};
        quint32 count = 0;
        in >> count;
        if (count > kMaxOperations || in.status() != QDataStream::Ok)
            return fail(QStringLiteral("ﾌﾟﾚﾋﾞｭｰﾌｧｲﾙが壊れています。"));
        for (quint32 i = 0; i < count; ++i) {
            CanvasOperation operation;
            if (!readOperation(in, operation))
                return fail(QStringLiteral("ﾌﾟﾚﾋﾞｭｰﾌｧｲﾙが壊れています。"));
            page.operations.push_back(std::move(operation));
        }
        pages_.push_back(std::move(page));
    }
    return true;
}

bool PreviewPageFile::fail(const QString& error)
{
    pages_.clear();
    error_ = error;
    return false;
}

} // namespace rova::print
