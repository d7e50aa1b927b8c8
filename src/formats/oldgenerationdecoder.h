#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"
#include "formats/layoutsteps.h"
#include "formats/recordcodec.h"
#include "formats/recordreader.h"

#include <QByteArrayView>

namespace rova::formats {

/// Decodes an estimate file of an older generation (5, 4, or 1 to 3) into rows of the work
/// tables, record by record in file order, following the generation's layout. Pure: it touches
/// no table or file. Grid-layout records become `layoutRows`/`layoutSteps` (generation 5) or
/// `detailColumns` (generations 1 to 4, the editor's grid), and only when asked for.
class OldGenerationDecoder {
public:
    enum class Status {
        Decoded,
        NotEstimateFile, ///< no whole record, or the first record is not a header record
    };

    OldGenerationDecoder(const GenerationLayout& layout, bool withLayouts);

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
    void decodeLayoutRows(QByteArrayView record, EstimateContent& content);
    void decodeDetailColumns(QByteArrayView record, EstimateContent& content) const;
    /// A grid slot as a Q7Grid row; false at the empty slot that ends the record or for a field
    /// the detail table does not have (skipped).
    bool gridSlot(QByteArrayView record, int slot, Row& row, bool& end) const;

    const GenerationLayout& layout_;
    bool withLayouts_;
    RecordReader reader_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec grid_;
    LayoutSteps layoutSteps_;
};

} // namespace rova::formats
