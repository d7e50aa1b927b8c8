#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"
#include "formats/recordcodec.h"
#include "formats/recordwriter.h"
#include "formats/rowsource.h"

#include <QByteArrayView>

#include <functional>

namespace rova::formats {

/// What a file written from an estimate holds beside its generation's layout.
struct EncodeOptions {
    /// The generation's reduced variant, without supplier codes and memo (and the header
    /// fields the layout names): files of the older programs (`writesReducedVariant`).
    bool reduced = false;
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
    RowSource& layoutRows; ///< read only for a whole estimate of a generation with layout rows
};

/// Receives the bytes of a file in order, a chunk at a time.
using ByteSink = std::function<void(QByteArrayView bytes)>;

/// Encodes an estimate into the bytes of a file of any written generation (the current one,
/// 5, 4, 1 to 3, the sibling formats) in the writer's record order, following the generation's
/// layout. Pure: the writer gathers the content and saves the bytes. Lines without a code are
/// left out; the grid layout comes from layout rows or the editor's detail grid (`detailColumns`)
/// as the layout says, without the columns the generation does not know.
class GenerationEncoder {
public:
    explicit GenerationEncoder(const GenerationLayout& layout, const EncodeOptions& options = {});

    /// The file's bytes. Throws text::ConvertError for a line code or number text that is
    /// not a number.
    QByteArray encode(const EstimateContent& content) const;
    /// The same file made from `parts` (header, memo, reports, view, detail columns; its other
    /// row lists are not read) and the rows `rows` hands out, given to `sink` in chunks as they
    /// are made, so a large estimate is written while its rows are read.
    void encode(
        const EstimateContent& parts, const EstimateRowSources& rows, const ByteSink& sink) const;

private:
    void encodeRecords(const EstimateContent& parts, const EstimateRowSources& rows,
        RecordWriter& out, const ByteSink* sink) const;
    void encodeHeader(const EstimateContent& content, RecordWriter& out) const;
    void encodeHeader2(const Row& header, RecordWriter& out) const;
    void encodeLines(RowSource& lines, RecordWriter& out, const ByteSink* sink) const;
    void encodeLine(const Row& line, RecordWriter& out) const;
    bool writesLine(const Row& line) const;
    void encodeSlots(unsigned char kind, RowSource& rows, int perRecord, const RecordCodec& codec,
        RecordWriter& out) const;
    void encodeGrid(const EstimateContent& parts, RowSource& layoutRows, RecordWriter& out) const;
    /// Generation 5's grid slots: the columns of layouts 1 and 2 it stores, then those of
    /// layout 1 again as layout 3 when the header shows layout 3.
    std::vector<Row> knownLayoutColumns(const Row& header, RowSource& layoutRows) const;
    void encodeReportList(const Row& header, RecordWriter& out) const;
    bool writesColumn(const Row& column) const;

    const GenerationLayout& layout_;
    EncodeOptions options_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec grid_;
    int lineCodeColumn_;
    int lineKindColumn_;
    int taxModeOffset_ = -1; ///< of fZSyori in kind 1, for `TaxModeLimit::StoredByte`
};

} // namespace rova::formats
