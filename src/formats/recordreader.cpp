/*
 * Reads the records that follow an estimate's lines and applies them to content. Memo slices are
 * appended and decoded on request, long-text records put URLs on the lines they name, and chunk
 * records are gathered into pictures or embedded reports. start binds a RecordStream and clears
 * the per-file state, and addLine must follow each line pushed onto content.lines so that later
 * records can find it. Line lookups go through a hash extended lazily with only the keys added
 * since the last lookup. Chunk readers advance the shared stream, leaving it on an object's last
 * slice.
 */
#include "formats/recordreader.h"
#include "model/schema/fieldnames.h"

#include "formats/damagedfile.h"
#include "formats/embeddedreportfiles.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefilelimits.h"
#include "formats/estimatesink.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "formats/recordstream.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

// Memo, long-text and chunk records lie alike in every generation that has them.
using namespace v6;

namespace {

// Packs kouNo into the high and gyoNo into the low 16 bits, e.g. 3 and 7 give 0x00030007. Each is
// cut to 16 bits first, so numbers that differ only above that share a key.
quint32 lineKey(qint64 kouNo, qint64 gyoNo)
{
    return (quint32(quint16(kouNo)) << 16) | quint16(gyoNo);
}

} // namespace

// urlWidth_ reads urlColumn_, so it depends on urlColumn_ being declared before it in the class.
RecordReader::RecordReader(const GenerationLayout& layout)
    : chunkKind_(layout.chunkKind)
    , urlColumn_(lineDef().fieldIndex(fld::fURL))
    , urlWidth_(lineDef().fields[urlColumn_].size)
    , imageColumn_(lineDef().fieldIndex(fld::fImage))
{
}

void RecordReader::start(RecordStream& records, bool collectReports)
{
    records_ = &records;
    collectReports_ = collectReports;
    forgetLines();
    memoBytes_.clear();
}

void RecordReader::addLine(const EstimateContent& content, qint64 kouNo, qint64 gyoNo)
{
    // Call only after the line is appended, since its index is taken as the last one.
    lastLine_ = int(content.lines.size()) - 1;
    lineKeys_.push_back({lineKey(kouNo, gyoNo), lastLine_});
}

void RecordReader::forgetLines()
{
    lineIndex_.clear();
    lineKeys_.clear();
    indexedLines_ = 0;
    lastLine_ = -1;
    pictureBytes_ = 0;
}

void RecordReader::indexLines()
{
    lineIndex_.reserve(qsizetype(lineKeys_.size()));
    // Starts at indexedLines_, so each key is inserted once however often this runs. QHash::insert
    // replaces a duplicate, so the later line with a key wins.
    for (; indexedLines_ < lineKeys_.size(); ++indexedLines_)
        lineIndex_.insert(lineKeys_[indexedLines_].first, lineKeys_[indexedLines_].second);
}

void RecordReader::addMemo(QByteArrayView rec, int width)
{
    // Slices are joined as bytes and decoded only in memo(), so a CP932 character split across two
    // slices decodes whole.
    memoBytes_ += text::readTextBytes(rec, kMemoOffset, width);
}

QString RecordReader::memo() const
{
    return text::fromCp932(memoBytes_);
}

void RecordReader::readLongTexts(QByteArrayView rec, EstimateContent& content, EstimateSink* sink)
{
    indexLines();
    static const QString kUrlField = fld::fURL;
    for (int entry = 0; entry < kLongTextEntries; ++entry) {
        const QByteArray bytes
            = text::readTextBytes(rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth);
        // An empty text ends the record, so a second entry is never read after an empty first.
        if (bytes.isEmpty())
            break;
        const QString name = text::readText(
            rec, kLongTextNameOffset + kLongTextNameWidth * entry, kLongTextNameWidth);
        if (name.compare(kUrlField, Qt::CaseInsensitive) != 0)
            continue; // only the URL text travels in these records
        const qint64 kouNo = text::readInt16(rec, kLongTextKouNoOffset + 2 * entry);
        const qint64 gyoNo = text::readInt16(rec, kLongTextGyoNoOffset + 2 * entry);
        const QString url = text::fromCp932(text::cutBytes(bytes, urlWidth_));
        const auto found = lineIndex_.constFind(lineKey(kouNo, gyoNo));
        // A URL for a line not found goes to the sink when there is one; without a sink it is
        // dropped.
        if (found != lineIndex_.constEnd())
            content.lines[std::size_t(*found)].at(urlColumn_) = url;
        else if (sink)
            sink->setLineUrl(kouNo, gyoNo, url);
    }
}

void RecordReader::readObject(EstimateContent& content)
{
    const QByteArray objectTag = tag(records_->record());
    if (objectTag == "rep") {
        readReport(content);
        return;
    }
    const qint64 first = records_->index();
    const qint64 declared = text::readInt32(records_->record(), kChunkSizeOffset);
    const bool picture = objectTag == "jpg";
    if (picture)
        checkPictureSize(content, first, declared);
    std::optional<QByteArray> object = collectObject(0, picture);
    // Other objects are skipped: their slices are consumed and nothing is kept.
    if (!picture)
        return;
    // The byte count is what the slices seen could hold, e.g. 3 slices of 451 bytes give 1353.
    if (!object)
        throw EstimateFileError(objectPastEndMessage(
            first, declared, (records_->index() - first + 1) * kChunkPayloadSize));
    // A picture met before any line is dropped.
    if (lastLine_ >= 0) {
        pictureBytes_ += object->size();
        content.lines[std::size_t(lastLine_)].at(imageColumn_) = std::move(*object);
    }
}

void RecordReader::checkPictureSize(
    const EstimateContent& content, qint64 record, qint64 declared) const
{
    if (declared >= 1 && declared <= kMaxPictureBytes)
        return;
    QString line;
    if (lastLine_ >= 0) {
        const Row& row = content.lines[std::size_t(lastLine_)];
        line = lineName(integerOf(row.value(fld::fKouNo)), integerOf(row.value(fld::fGyoNo)));
    }
    throw EstimateFileError(declared < 1
            ? badPictureSizeMessage(record, line, declared)
            : pictureTooLargeMessage(record, line, declared, kMaxPictureBytes));
}

void RecordReader::readReport(EstimateContent& content)
{
    const QByteArrayView first = records_->record();
    // The name's length byte sits at payload offset 9 and the name starts at 10, clipped to 450
    // bytes so it stays in the slice.
    const int nameLength = text::readUInt8(first, kChunkPayloadOffset);
    const QString name = EmbeddedReportFiles::safeBaseName(text::fromCp932(text::readTextBytes(
        first, kChunkPayloadOffset + 1, std::min(nameLength, kChunkPayloadSize - 1))));
    const bool keep = collectReports_ && !name.isEmpty();
    // The payload starts after the length byte and the name. An incomplete or unkept report is
    // dropped without an error, unlike a picture.
    std::optional<QByteArray> data = collectObject(1 + nameLength, keep);
    if (keep && data)
        content.reports.push_back({name, std::move(*data)});
}

QByteArray RecordReader::tag(QByteArrayView record) const
{
    return text::readTextBytes(record, kChunkTagOffset, kChunkTagWidth);
}

// An empty peek at the end of the stream ends the object. The raw stored size is compared, not the
// clamped one.
bool RecordReader::continuesObject(
    QByteArrayView record, const QByteArray& objectTag, qint32 declared) const
{
    // Every slice of an object carries its tag and total size.
    return !record.isEmpty() && text::readUInt8(record, 0) == chunkKind_ && tag(record) == objectTag
        && text::readInt32(record, kChunkSizeOffset) == declared;
}

std::optional<QByteArray> RecordReader::collectObject(int skip, bool keep)
{
    const QByteArray objectTag = tag(records_->record());
    const qint32 stored = text::readInt32(records_->record(), kChunkSizeOffset);
    // A negative stored size counts as 0, which yields an empty object rather than nullopt.
    const qint64 declared = std::max(0, stored);
    const int firstPayload = kChunkPayloadSize - std::min(skip, kChunkPayloadSize);
    // What the rest of the file could carry at most: refused before anything is kept.
    const qint64 room = firstPayload
        + records_->bytesAfter() / records_->recordSize() * qint64(kChunkPayloadSize);
    // With skip 6 and 2 whole records after, room is 445 + 2 × 451 = 1347. A larger declared size
    // cannot be completed, so nothing is reserved or kept, which bounds the allocation.
    keep = keep && declared <= room;
    QByteArray object;
    if (keep)
        object.reserve(qsizetype(declared));
    qint64 remaining = declared;
    for (int start = kChunkPayloadSize - firstPayload; remaining > 0; start = 0) {
        const qint64 take = std::min<qint64>(remaining, kChunkPayloadSize - start);
        if (keep)
            object.append(records_->record().sliced(kChunkPayloadOffset + start, take));
        remaining -= take;
        // The loop stops early when the next record is not a slice of the same object; remaining
        // stays positive and the result is nullopt.
        if (remaining == 0 || !continuesObject(records_->peek(), objectTag, stored))
            break;
        records_->next();
    }
    if (remaining > 0)
        return std::nullopt;
    return object;
}

} // namespace rova::formats
