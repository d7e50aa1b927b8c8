#pragma once

#include "formats/estimatecontent.h"
#include "formats/layoutsteps.h"
#include "formats/recordcodec.h"
#include "formats/recordreader.h"

#include <QByteArrayView>

namespace rova::formats {

/// Decodes the bytes of a current-generation estimate file (788-byte records) into rows of the
/// work tables, record by record in file order. Pure: it touches no table or file, so the
/// reader can store the result in one transaction and a fuzzer can drive it directly.
class V6Decoder {
public:
    enum class Status {
        Decoded,
        NotEstimateFile, ///< empty, or the first record is not a header record
    };

    enum class Mode {
        Estimate, ///< an estimate file read for an editor window
        EstimateWithoutLayouts, ///< grid-layout records skipped (keys of other users)
        UndoSnapshot, ///< header totals, lines and work items only; no header record needed
    };

    explicit V6Decoder(Mode mode = Mode::Estimate);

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
    void decodeGridLayout(QByteArrayView record, EstimateContent& content);

    Mode mode_;
    RecordReader reader_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec gridLayout_;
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
