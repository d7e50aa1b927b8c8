#include "formats/recordreader.h"
#include "model/schema/fieldnames.h"

#include "formats/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QFileInfo>

namespace rova::formats {

// Memo, long-text and chunk records lie alike in every generation that has them.
using namespace v6;

namespace {

quint32 lineKey(qint64 kouNo, qint64 gyoNo)
{
    return (quint32(quint16(kouNo)) << 16) | quint16(gyoNo);
}

/// A name taken from a file reduced to its base name, so it cannot leave its folder.
QString baseName(const QString& name)
{
    QString cleaned = name;
    cleaned.replace(u'\\', u'/');
    cleaned = QFileInfo(cleaned).fileName();
    return cleaned == QLatin1String("..") ? QString() : cleaned;
}

} // namespace

RecordReader::RecordReader(const GenerationLayout& layout)
    : recordSize_(layout.recordSize)
    , chunkKind_(layout.chunkKind)
    , urlColumn_(lineDef().fieldIndex(fld::fURL))
    , urlWidth_(lineDef().fields[urlColumn_].size)
    , imageColumn_(lineDef().fieldIndex(fld::fImage))
{
}

void RecordReader::start(QByteArrayView file)
{
    file_ = file;
    count_ = int(file.size() / recordSize_);
    lineIndex_.clear();
    lineKeys_.clear();
    indexedLines_ = 0;
    lastLine_ = -1;
    memoBytes_.clear();
}

QByteArrayView RecordReader::record(int index) const
{
    return file_.sliced(qsizetype(index) * recordSize_, recordSize_);
}

unsigned char RecordReader::kind(int index) const
{
    return text::readUInt8(record(index), 0);
}

void RecordReader::addLine(const EstimateContent& content, qint64 kouNo, qint64 gyoNo)
{
    lastLine_ = int(content.lines.size()) - 1;
    lineKeys_.push_back({lineKey(kouNo, gyoNo), lastLine_});
}

void RecordReader::indexLines()
{
    lineIndex_.reserve(qsizetype(lineKeys_.size()));
    for (; indexedLines_ < lineKeys_.size(); ++indexedLines_)
        lineIndex_.insert(lineKeys_[indexedLines_].first, lineKeys_[indexedLines_].second);
}

void RecordReader::addMemo(QByteArrayView rec, int width)
{
    memoBytes_ += text::readTextBytes(rec, kMemoOffset, width);
}

QString RecordReader::memo() const
{
    return text::fromCp932(memoBytes_);
}

void RecordReader::readLongTexts(QByteArrayView rec, EstimateContent& content)
{
    indexLines();
    static const QString kUrlField = fld::fURL;
    for (int entry = 0; entry < kLongTextEntries; ++entry) {
        const QByteArray bytes
            = text::readTextBytes(rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth);
        if (bytes.isEmpty())
            break;
        const QString name = text::readText(
            rec, kLongTextNameOffset + kLongTextNameWidth * entry, kLongTextNameWidth);
        if (name.compare(kUrlField, Qt::CaseInsensitive) != 0)
            continue; // only the URL text travels in these records
        const auto found
            = lineIndex_.constFind(lineKey(text::readInt16(rec, kLongTextKouNoOffset + 2 * entry),
                text::readInt16(rec, kLongTextGyoNoOffset + 2 * entry)));
        if (found != lineIndex_.constEnd())
            content.lines[std::size_t(*found)].at(urlColumn_)
                = text::fromCp932(text::cutBytes(bytes, urlWidth_));
    }
}

void RecordReader::readObject(int& index, EstimateContent& content) const
{
    const QByteArray objectTag = tag(index);
    if (objectTag == "jpg") {
        QByteArray picture = collectObject(index);
        if (lastLine_ >= 0 && !picture.isEmpty())
            content.lines[std::size_t(lastLine_)].at(imageColumn_) = std::move(picture);
    } else if (objectTag == "rep") {
        const QByteArrayView first = record(index);
        const int nameLength = text::readUInt8(first, kChunkPayloadOffset);
        const QString name = baseName(text::fromCp932(text::readTextBytes(
            first, kChunkPayloadOffset + 1, std::min(nameLength, kChunkPayloadSize - 1))));
        QByteArray data = collectObject(index, 1 + nameLength);
        if (!name.isEmpty())
            content.reports.push_back({name, std::move(data)});
    }
}

QByteArray RecordReader::tag(int index) const
{
    return text::readTextBytes(record(index), kChunkTagOffset, kChunkTagWidth);
}

QByteArray RecordReader::collectObject(int& index, int skip) const
{
    const QByteArray objectTag = tag(index);
    qint64 remaining = std::max(0, text::readInt32(record(index), kChunkSizeOffset));
    QByteArray object;
    for (int start = std::min(skip, kChunkPayloadSize); remaining > 0; start = 0) {
        const qint64 take = std::min<qint64>(remaining, kChunkPayloadSize - start);
        object.append(record(index).sliced(kChunkPayloadOffset + start, take));
        remaining -= take;
        const bool continues = remaining > 0 && index + 1 < count_ && kind(index + 1) == chunkKind_
            && tag(index + 1) == objectTag;
        if (!continues)
            break;
        ++index;
    }
    return object;
}

} // namespace rova::formats
