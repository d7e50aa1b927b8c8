#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"
#include "formats/layoutsteps.h"
#include "formats/recordcodec.h"
#include "formats/recordreader.h"

#include <QByteArrayView>

class QIODevice;

namespace rova::formats {

class EstimateSink;
class RecordStream;

/// Decodes the bytes of an estimate file of any generation (the current one, 5, 4, or 1 to 3)
/// into rows of the work tables, record by record in file order, following the generation's
/// layout. Pure: it touches no table or file, so the reader can store the result in one
/// transaction and a fuzzer can drive it directly. Grid-layout records become `layoutRows`/
/// `layoutSteps` or `detailColumns` (see GridRecords), and only when asked for.
///
/// A damaged file is refused with an EstimateFileError: one larger than any estimate of the
/// generation (before it is read), one that ends in the middle of a record or before its
/// header records, a picture that claims less than a byte, more than kMaxPictureBytes or more
/// bytes than its records carry, a second header record, a work item or line that a record
/// before held already (with a sink: the sink refuses the key), a record holding a value the
/// tables cannot take (named by its number, also when the sink refuses it). A report file that
/// claims more
/// bytes than its records carry is left out. With a sink, lines go over in batches of
/// kSinkBatch lines or of about kMaxPictureBytes of pictures, whichever fills first.
class GenerationDecoder {
public:
    enum class Status {
        Decoded,
        NotEstimateFile, ///< no whole record, or the first record is not a header record
    };

    /// What the decoder takes from the file.
    enum class Part {
        Estimate, ///< an estimate file read for an editor window
        EstimateWithoutLayouts, ///< grid-layout records skipped (keys of other users)
        /// Header totals, lines and work items of an undo snapshot (the current generation);
        /// no header record of kind 0 needed.
        UndoSnapshot,
    };

    explicit GenerationDecoder(const GenerationLayout& layout, Part part = Part::Estimate);

    /// Decodes a whole file held in memory into `content` (a fresh one), report files
    /// included. Throws EstimateFileError for a damaged file.
    Status decode(QByteArrayView file, EstimateContent& content);
    /// Decodes `file` (a file or buffer, read from its start) into `content`. With a `sink`,
    /// lines, work items and layout steps go to it in batches as they are read and leave
    /// `content`, which keeps the header, memo, view state, version and detail columns; report
    /// files are not read then.
    Status decode(QIODevice& file, EstimateContent& content, EstimateSink* sink);

private:
    /// Header records a file starts with.
    int headerRecords() const;
    /// Decodes the current record; a value the tables cannot take makes it a damaged record.
    void decodeRecord(RecordStream& records, EstimateContent& content);
    void decodeKind(RecordStream& records, EstimateContent& content);
    void decodeHeader1(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader2(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader3(QByteArrayView record, EstimateContent& content) const;
    void decodeLine(QByteArrayView record, EstimateContent& content);
    void decodeWorkItems(QByteArrayView record, EstimateContent& content);
    void decodeGrid(QByteArrayView record, EstimateContent& content);
    void decodeLayoutRows(QByteArrayView record, EstimateContent& content);
    void decodeDetailColumns(QByteArrayView record, EstimateContent& content) const;
    /// Grid slot `slot` as a Q7Grid row; false at the empty slot that ends the record (`end`)
    /// or for a field the detail table does not have where the generation skips those.
    bool gridSlot(QByteArrayView record, int slot, Row& row, bool& end) const;
    bool skipsRecord(unsigned char kind) const;
    /// Hands the work items and layout steps of `content` to the sink once a batch is full
    /// (all of them when `all`); lines go at the next line (see decodeLine) or with `all`.
    void handOver(EstimateContent& content, bool all);
    void handOverLines(EstimateContent& content);
    /// True when the lines gathered fill a batch: by count, or by the bytes of their pictures.
    bool linesFillBatch(const EstimateContent& content) const;

    const GenerationLayout& layout_;
    Part part_;
    RecordReader reader_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec grid_;
    const db::TableDef& lineDef_;
    /// The line record decoded last, whose texts a line repeating them shares.
    RecordCodec::LastRecord lastLine_;
    int lineCodeNumberColumn_;
    int lineKindColumn_;
    int firstClassAmountColumn_;
    int lastClassAmountColumn_;
    LayoutSteps layoutSteps_;
    EstimateSink* sink_ = nullptr;
    /// The record being decoded (from 0).
    qint64 record_ = 0;
    /// With a sink: the record each line and work item still held came from.
    std::vector<qint64> lineRecords_;
    std::vector<qint64> workItemRecords_;
};

} // namespace rova::formats
