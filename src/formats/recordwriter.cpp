/*
 * Builds an estimate file's bytes record by record: startRecord zeroes the one reusable record
 * buffer and sets its kind, the caller fills it, and finish appends it to bytes_, so each record
 * must be finished before the next is started. Memo text is cut into fixed slices, a line's URL
 * text waits in waiting_ until a second one arrives so the two share a long-text record, and
 * pictures and report files are spread over chunk records that each carry the tag and the whole
 * object's size. take hands over the bytes built so far.
 */
#include "formats/recordwriter.h"
#include "model/schema/fieldnames.h"

#include "formats/damagedfile.h"
#include "formats/estimatecontent.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefilelimits.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

// Long-text and chunk records lie alike in every format that has them.
using namespace v6;

namespace {

// Looked up once in the constructor so each line's values are then read by index.
int lineColumn(const char* field)
{
    return lineDef().fieldIndex(QString::fromLatin1(field));
}

} // namespace

RecordWriter::RecordWriter(const GenerationLayout& layout)
    : longTextKind_(layout.longTextKind)
    , chunkKind_(layout.chunkKind)
    , record_(layout.recordSize, '\0')
    , kouNoColumn_(lineColumn(fld::fKouNo))
    , gyoNoColumn_(lineColumn(fld::fGyoNo))
    , urlColumn_(lineColumn(fld::fURL))
    , imageColumn_(lineColumn(fld::fImage))
{
}

void RecordWriter::reserve(qsizetype records)
{
    // Room for the pictures, URL texts and other records that come on top of the counted ones,
    // so the file is not copied to a larger buffer near its end.
    const qsizetype slack = records / 16 + 64;
    // For 1,000 records the slack is 1000 / 16 + 64 = 126, so room is made for 1,126 records.
    bytes_.reserve((records + slack) * record_.size());
}

QByteArray& RecordWriter::startRecord(unsigned char kind)
{
    record_.fill('\0');
    record_[0] = char(kind);
    return record_;
}

void RecordWriter::finish()
{
    bytes_.append(record_);
}

QByteArray RecordWriter::take()
{
    return std::move(bytes_);
}

void RecordWriter::writeMemoRecords(unsigned char kind, const QString& memo, int sliceSize)
{
    const QByteArray bytes = text::toCp932(memo);
    // Slices cut bytes, not characters, so a double-byte character may span two records; an empty
    // memo writes no record.
    for (qsizetype at = 0; at < bytes.size(); at += sliceSize) {
        QByteArray& rec = startRecord(kind);
        text::writeTextBytes(rec, kMemoOffset, sliceSize, bytes.mid(at, sliceSize));
        finish();
    }
}

void RecordWriter::writeLineObjects(const Row& line)
{
    const QByteArray picture = bytesOf(line.at(imageColumn_));
    // Checked before any chunk is written, so a picture that is too large leaves no partial object
    // in the file.
    if (picture.size() > kMaxPictureBytes)
        throw EstimateFileError(
            unsavablePictureMessage(lineName(integerOf(line.at(kouNoColumn_)),
                                        integerOf(line.at(gyoNoColumn_))),
                picture.size(), kMaxPictureBytes));
    // An empty picture writes no chunk record, since writeObject loops only while data remains.
    writeObject("jpg", {}, picture);
    const QString url = textOf(line.at(urlColumn_));
    if (url.isEmpty())
        return;
    LongTextEntry entry{integerOf(line.at(kouNoColumn_)), integerOf(line.at(gyoNoColumn_)), url};
    // The first URL text of a pair waits; the second writes both into one record and clears the
    // wait.
    if (!waiting_) {
        waiting_ = std::move(entry);
        return;
    }
    writeLongTexts(*waiting_, &entry);
    waiting_.reset();
}

void RecordWriter::finishLineObjects()
{
    // An odd count of URL texts leaves one waiting; it goes out alone, the second entry of its
    // record left zero.
    if (waiting_)
        writeLongTexts(*waiting_, nullptr);
    waiting_.reset();
}

void RecordWriter::writeLongTexts(const LongTextEntry& first, const LongTextEntry* second)
{
    QByteArray& rec = startRecord(longTextKind_);
    int entry = 0;
    // Entry 0 fills the first slot of each field and entry 1 the second; a null second entry stops
    // after one.
    for (const LongTextEntry* e : {&first, second}) {
        if (!e)
            break;
        // Work item and line numbers are narrowed to 16 bits here.
        text::writeInt16(rec, kLongTextKouNoOffset + 2 * entry, std::int16_t(e->kouNo));
        text::writeInt16(rec, kLongTextGyoNoOffset + 2 * entry, std::int16_t(e->gyoNo));
        text::writeZeroTerminatedText(rec, kLongTextNameOffset + kLongTextNameWidth * entry,
            kLongTextNameWidth, QString::fromLatin1(fld::fURL));
        text::writeZeroTerminatedText(
            rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth, e->text);
        ++entry;
    }
    finish();
}

void RecordWriter::writeReport(const EmbeddedReport& report)
{
    // The name's length is stored in the single byte ahead of it, so the name is cut to 255 bytes.
    const QByteArray name = text::toCp932(report.name).left(255);
    writeObject("rep", char(name.size()) + name, report.data);
}

void RecordWriter::writeObject(const char* tag, QByteArrayView prefix, QByteArrayView data)
{
    constexpr qsizetype kPayloadEnd = kChunkPayloadOffset + kChunkPayloadSize;
    qsizetype at = 0;
    for (bool first = true; at < data.size(); first = false) {
        QByteArray& rec = startRecord(chunkKind_);
        text::writeTextBytes(rec, kChunkTagOffset, kChunkTagWidth, tag);
        // Every chunk repeats the tag and the whole object's size, not the size of its own share.
        text::writeInt32(rec, kChunkSizeOffset, std::int32_t(data.size()));
        qsizetype payload = kChunkPayloadOffset;
        // Only the first chunk carries the prefix, which shrinks its room for data.
        if (first) {
            text::writeTextBytes(rec, payload, prefix.size(), prefix);
            payload += prefix.size();
        }
        // The lesser of the room left in this record and the data left, so the last chunk may be
        // only partly filled.
        const qsizetype take = std::min(kPayloadEnd - payload, data.size() - at);
        text::writeTextBytes(rec, payload, take, data.sliced(at, take));
        at += take;
        finish();
    }
}

} // namespace rova::formats
