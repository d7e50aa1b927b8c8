#pragma once

#include "formats/estimatecontent.h"
#include "formats/recordcodec.h"
#include "formats/recordwriter.h"
#include "formats/rowsource.h"

#include <QByteArrayView>

#include <functional>

namespace rova::formats {

/// What a current-generation file written from an estimate holds.
struct V6EncodeOptions {
    /// 6 for a ".qi6" name, 0 otherwise; supplier codes and memo records are written only
    /// above 2.
    int generation = 6;
    /// Kind-0 header, grid layouts, memo and report files; an undo snapshot leaves them out.
    bool wholeEstimate = true;
    /// An undo snapshot records the key of its estimate (`wholeEstimate` false).
    QString snapshotKey;
    /// Grid-layout records carry the column and font colours (automatic backup copies).
    bool layoutColours = false;
};

/// The rows of an estimate as the encoder pulls them, each table in primary-key order.
struct EstimateRowSources {
    RowSource& lines;
    RowSource& workItems;
    RowSource& layoutRows; ///< read only for a whole estimate
};

/// Receives the bytes of a file in order, a chunk at a time.
using ByteSink = std::function<void(QByteArrayView bytes)>;

/// Encodes an estimate into the bytes of a current-generation file (788-byte records) in the
/// writer's record order. Pure: the writer gathers the content from the work tables and saves
/// the bytes.
class V6Encoder {
public:
    explicit V6Encoder(const V6EncodeOptions& options = {});

    /// The file's bytes. Throws text::ConvertError for a line code or number text that is
    /// not a number.
    QByteArray encode(const EstimateContent& content) const;
    /// The same file made from `parts` (header, memo, reports, view; its row lists are not
    /// read) and the rows `rows` hands out, given to `sink` in chunks as they are made, so
    /// a large estimate is written while its rows are read.
    void encode(
        const EstimateContent& parts, const EstimateRowSources& rows, const ByteSink& sink) const;

private:
    void encodeRecords(const EstimateContent& parts, const EstimateRowSources& rows,
        RecordWriter& out, const ByteSink* sink) const;
    void encodeHeader(const EstimateContent& content, RecordWriter& out) const;
    void encodeLines(RowSource& lines, RecordWriter& out, const ByteSink* sink) const;
    void encodeSlots(unsigned char kind, RowSource& rows, int perRecord, const RecordCodec& codec,
        RecordWriter& out) const;

    V6EncodeOptions options_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec gridLayout_;
    int lineCodeColumn_;
};

} // namespace rova::formats
