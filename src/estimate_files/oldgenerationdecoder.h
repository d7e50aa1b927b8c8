#pragma once

#include "estimate_files/estimatecontent.h"
#include "estimate_files/generationlayout.h"
#include "estimate_files/recordcodec.h"

#include <QByteArrayView>
#include <QHash>

namespace rova::estimate_files {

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
    QByteArrayView record(int index) const;
    void decodeRecord(int& index, EstimateContent& content);
    void decodeHeader1(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader2(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader3(QByteArrayView record, EstimateContent& content) const;
    void decodeLine(QByteArrayView record, EstimateContent& content);
    void decodeWorkItems(QByteArrayView record, EstimateContent& content) const;
    void decodeLayoutRows(QByteArrayView record, EstimateContent& content);
    void decodeDetailColumns(QByteArrayView record, EstimateContent& content) const;
    void decodeLongTexts(QByteArrayView record, EstimateContent& content) const;
    void decodeChunk(int& index, EstimateContent& content);
    QByteArray collectObject(int& index, int skip = 0) const;
    /// A grid slot as a Q7Grid row; false at the empty slot that ends the record or for a field
    /// the detail table does not have (skipped).
    bool gridSlot(QByteArrayView record, int slot, Row& row, bool& end) const;

    const GenerationLayout& layout_;
    bool withLayouts_;
    QByteArrayView file_;
    int recordCount_ = 0;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec grid_;
    QHash<quint32, int> lineIndex_;
    int lastLine_ = -1;
    int layoutNo_ = 1;
    int layoutPosition_ = 1;
    QByteArray memoBytes_;
};

} // namespace rova::estimate_files
