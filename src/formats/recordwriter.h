#pragma once

#include "formats/embeddedreport.h"
#include "formats/generationlayout.h"
#include "formats/row.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rova::formats {

/// Builds the fixed-size, zero-filled records of an estimate file in order, and writes the
/// parts every format stores alike: rows several to a record, memo slices, the URL texts of
/// lines two to a long-text record, and pictures and report files spread over chunk records.
/// The long-text and chunk records lie alike in every format; only their kinds differ.
class RecordWriter {
public:
    /// Writes records of the layout's size and kinds.
    explicit RecordWriter(const GenerationLayout& layout);

    /// Room for `records` records.
    void reserve(qsizetype records);

    /// A zero-filled record of `kind` to fill; `finish` adds it to the file.
    template <typename Kind> QByteArray& start(Kind kind)
    {
        return startRecord(static_cast<unsigned char>(kind));
    }
    void finish();
    /// The file's bytes.
    QByteArray take();
    /// The bytes of the records made since the last take().
    qsizetype pendingBytes() const { return bytes_.size(); }

    /// The memo text in slices of `sliceSize` bytes from offset 1 of records of `kind`.
    template <typename Kind> void writeMemo(Kind kind, const QString& memo, int sliceSize)
    {
        writeMemoRecords(static_cast<unsigned char>(kind), memo, sliceSize);
    }

    /// What follows a detail line: its picture, then its URL text, which waits for the next
    /// line's to share a long-text record.
    void writeLineObjects(const Row& line);
    /// Writes a URL text still waiting for a partner; call after the last line.
    void finishLineObjects();
    /// A report file, its name ahead of its data; nothing for a file without data.
    void writeReport(const EmbeddedReport& report);
    /// `data` over chunk records tagged `tag`, `prefix` ahead of it in the first payload;
    /// nothing for empty data.
    void writeObject(const char* tag, QByteArrayView prefix, QByteArrayView data);

private:
    /// A URL text of a line waiting for a partner entry of a long-text record.
    struct LongTextEntry {
        qint64 kouNo;
        qint64 gyoNo;
        QString text;
    };

    QByteArray& startRecord(unsigned char kind);
    void writeMemoRecords(unsigned char kind, const QString& memo, int sliceSize);
    void writeLongTexts(const LongTextEntry& first, const LongTextEntry* second);

    unsigned char longTextKind_;
    unsigned char chunkKind_;
    QByteArray bytes_;
    QByteArray record_;
    std::optional<LongTextEntry> waiting_;
    int kouNoColumn_;
    int gyoNoColumn_;
    int urlColumn_;
    int imageColumn_;
};

} // namespace rova::formats
