/*
 * Encodes a recorded page as one self-sized slice and decodes it back with counts and enums
 * checked. encode streams a header with a zero size, then the metrics and every operation, and
 * patches the real byte count into the header last. sliceSize validates a header alone. decode
 * checks the announced size against the bytes given, then reads the fields in the order encode
 * wrote them.
 */
#include "platform/print/previewpageslice.h"

#include <QBuffer>
#include <QDataStream>

namespace rova::print::previewslice {

namespace {

constexpr quint32 kMagic = 0x52565047; // "RVPG"
constexpr quint32 kVersion = 1;
// A fixed stream version keeps the byte layout the same from run to run.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

using Kind = CanvasOperation::Kind;

QString damaged()
{
    return QStringLiteral("ﾌﾟﾚﾋﾞｭｰﾌｧｲﾙが壊れています。");
}

void writeMetrics(QDataStream& out, const DeviceMetrics& m)
{
    out << qint32(m.dpiX) << qint32(m.dpiY) << qint32(m.offsetX) << qint32(m.offsetY)
        << qint32(m.pageWidth) << qint32(m.pageHeight);
}

DeviceMetrics readMetrics(QDataStream& in)
{
    // Zero-initialised, so a short stream yields zeros; decode checks the stream status after
    // reading the count.
    qint32 v[6] = {};
    for (qint32& value : v)
        in >> value;
    return DeviceMetrics{v[0], v[1], v[2], v[3], v[4], v[5]};
}

quint8 fontFlags(const Font& font)
{
    // Packs the four style flags into bits 1, 2, 4 and 8; a bold italic font is 3.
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
    // A flag comes first, so a null image costs one byte and nothing more.
    out << !op.image.isNull();
    if (!op.image.isNull())
        out << op.image;
}

bool readOperation(QDataStream& in, CanvasOperation& op)
{
    qint32 kind = 0, left = 0, top = 0, right = 0, bottom = 0;
    in >> kind >> left >> top >> right >> bottom >> op.from >> op.to >> op.text;
    // The kind is range-checked before it is cast, so damaged bytes never become an out-of-range
    // enum.
    if (kind < int(Kind::Text) || kind > int(Kind::Unclip))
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
    // The family and colour were read into op.font above; they are passed back with the size and
    // flags to rebuild the font.
    op.font = fontOf(op.font.family, points, flags, op.font.colour);
    op.characterSpacing = spacing;
    op.alignment
        = alignment >= 0 && alignment <= 2 ? TextAlignment(alignment) : TextAlignment::Left;
    op.pen.style = penStyleOf(penStyle);
    op.pen.width = penWidth;
    op.brush.style = brushStyleOf(brushStyle);
    // One status check covers every read above, including a stream that ran short.
    return in.status() == QDataStream::Ok;
}

} // namespace

QByteArray encode(const RecordedPage& page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(kStreamVersion);
    // The zero holds bytes 8..15 for the size, after 4 bytes of magic and 4 of version.
    out << kMagic << kVersion << qint64(0);
    writeMetrics(out, page.metrics);
    out << quint32(page.operations.size());
    for (const CanvasOperation& operation : page.operations)
        writeOperation(out, operation);
    // Seeking back over the placeholder overwrites it with the final size: an empty page is 16
    // header + 24 metrics + 4 count = 44 bytes.
    buffer.seek(8);
    out << qint64(bytes.size());
    return bytes;
}

std::optional<qint64> sliceSize(const QByteArray& header)
{
    QDataStream in(header);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0;
    qint64 size = 0;
    in >> magic >> version >> size;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion
        || size < kHeaderSize)
        return std::nullopt;
    return size;
}

std::optional<RecordedPage> decode(const QByteArray& slice, QString& error)
{
    const std::optional<qint64> size = sliceSize(slice.left(kHeaderSize));
    // The slice must be exactly as long as it claims, no shorter and no longer.
    if (!size || *size != slice.size()) {
        error = damaged();
        return std::nullopt;
    }
    QDataStream in(slice);
    in.setVersion(kStreamVersion);
    in.skipRawData(int(kHeaderSize));
    RecordedPage page{readMetrics(in), {}};
    quint32 count = 0;
    in >> count;
    // A count over kMaxOperations is treated as damage before any operation is read.
    if (count > kMaxOperations || in.status() != QDataStream::Ok) {
        error = damaged();
        return std::nullopt;
    }
    for (quint32 i = 0; i < count; ++i) {
        CanvasOperation operation;
        if (!readOperation(in, operation)) {
            error = damaged();
            return std::nullopt;
        }
        page.operations.push_back(std::move(operation));
    }
    return page;
}

} // namespace rova::print::previewslice
