#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"
#include "formats/layoutsteps.h"
#include "formats/recordcodec.h"
#include "formats/recordreader.h"

#include <QByteArrayView>

namespace rova::formats {

/// Decodes the bytes of an estimate file of any generation (the current one, 5, 4, or 1 to 3)
/// into rows of the work tables, record by record in file order, following the generation's
/// layout. Pure: it touches no table or file, so the reader can store the result in one
/// transaction and a fuzzer can drive it directly. Grid-layout records become `layoutRows`/
/// `layoutSteps` or `detailColumns` (see GridRecords), and only when asked for.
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
        /// no header record needed.
        UndoSnapshot,
    };

    explicit GenerationDecoder(const GenerationLayout& layout, Part part = Part::Estimate);

    /// Decodes `file` into `content` (a fresh one). A trailing partial record is ignored.
    /// Throws text::ConvertError for a value the tables cannot hold and EstimateFileError for
    /// a second header record.
    Status decode(QByteArrayView file, EstimateContent& content);

private:
    void decodeRecord(int& index, EstimateContent& content);
    void decodeHeader1(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader2(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader3(QByteArrayView record, EstimateContent& content) const;
    void decodeLine(QByteArrayView record, EstimateContent& content);
    void decodeWorkItems(QByteArrayView record, EstimateContent& content) const;
    void decodeGrid(QByteArrayView record, EstimateContent& content);
    void decodeLayoutRows(QByteArrayView record, EstimateContent& content);
    void decodeDetailColumns(QByteArrayView record, EstimateContent& content) const;
    /// Grid slot `slot` as a Q7Grid row; false at the empty slot that ends the record (`end`)
    /// or for a field the detail table does not have where the generation skips those.
    bool gridSlot(QByteArrayView record, int slot, Row& row, bool& end) const;
    bool skipsRecord(unsigned char kind) const;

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
};

} // namespace rova::formats
