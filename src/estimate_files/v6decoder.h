#pragma once

#include "estimate_files/estimatecontent.h"
#include "estimate_files/recordcodec.h"

#include <QByteArrayView>
#include <QHash>

namespace rova::estimate_files {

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
    QByteArrayView record(int index) const;
    void decodeRecord(int& index, EstimateContent& content);
    void decodeHeader1(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader2(QByteArrayView record, EstimateContent& content) const;
    void decodeHeader3(QByteArrayView record, EstimateContent& content) const;
    void decodeLine(QByteArrayView record, EstimateContent& content);
    void decodeWorkItems(QByteArrayView record, EstimateContent& content) const;
    void decodeGridLayout(QByteArrayView record, EstimateContent& content);
    void decodeLongTexts(QByteArrayView record, EstimateContent& content) const;
    void decodeChunk(int& index, EstimateContent& content);
    /// The payload of the object that starts at record `index`, following its kind-8 records
    /// of the same tag; `index` ends at its last record. `skip` bytes of the first payload
    /// are not part of the object.
    QByteArray collectObject(int& index, int skip = 0) const;

    Mode mode_;
    QByteArrayView file_;
    int recordCount_ = 0;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec gridLayout_;
    int lineCodeColumn_;
    int lineCodeNumberColumn_;
    int lineKindColumn_;
    int firstClassAmountColumn_;
    int lastClassAmountColumn_;
    int urlColumn_;
    int urlWidth_;
    int imageColumn_;
    /// Line index by (fKouNo, fGyoNo) of the lines decoded so far; -1 while none.
    QHash<quint32, int> lineIndex_;
    int lastLine_ = -1;
    int layoutNo_ = 1;
    int layoutPosition_ = 1;
    QByteArray memoBytes_;
};

} // namespace rova::estimate_files
