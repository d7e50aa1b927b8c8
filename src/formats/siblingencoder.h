#pragma once

#include "formats/estimatecontent.h"
#include "formats/recordcodec.h"
#include "formats/recordwriter.h"
#include "formats/siblinglayout.h"

namespace rova::formats {

/// Encodes an estimate into the bytes of an estimate file of a sibling product, in the
/// writer's record order. Pure: the writer gathers the content (the editor's detail grid in
/// `detailColumns`, the report files in `reports`) and saves the bytes. Lines without a code
/// and payment lines are left out.
class SiblingEncoder {
public:
    explicit SiblingEncoder(const SiblingLayout& layout);

    /// The file's bytes. Throws text::ConvertError for a line code or number text that is not
    /// a number.
    QByteArray encode(const EstimateContent& content) const;

private:
    void encodeHeader(const EstimateContent& content, RecordWriter& out) const;
    void encodeLines(const EstimateContent& content, RecordWriter& out) const;
    void encodeLine(const Row& line, RecordWriter& out) const;
    void encodeGrid(const EstimateContent& content, RecordWriter& out) const;
    void encodeReportList(const Row& header, RecordWriter& out) const;
    bool writesColumn(const Row& column) const;

    const SiblingLayout& layout_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec grid_;
};

} // namespace rova::formats
