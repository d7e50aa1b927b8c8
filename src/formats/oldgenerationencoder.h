#pragma once

#include "formats/estimatecontent.h"
#include "formats/generationlayout.h"
#include "formats/recordcodec.h"
#include "formats/recordwriter.h"

namespace rova::formats {

/// Encodes an estimate into the bytes of a file of an older generation (5, 4, or 1 to 3) in
/// the writer's record order. Pure: the writer gathers the content and saves the bytes. The
/// grid layout comes from `layoutRows` (generation 5) or `detailColumns` (the editor's grid,
/// generations 1 to 4); columns of fields the generation does not know are left out.
class OldGenerationEncoder {
public:
    /// `generation`: the generation written in the layout; 2 leaves out the own-company code,
    /// the supplier codes and the memo (files named ".rov" or ".qia").
    explicit OldGenerationEncoder(const GenerationLayout& layout, int generation = 0);

    /// The file's bytes. Throws text::ConvertError for a line code or number text that is not
    /// a number.
    QByteArray encode(const EstimateContent& content) const;

private:
    void encodeHeader(const EstimateContent& content, RecordWriter& out) const;
    void encodeLines(const EstimateContent& content, RecordWriter& out) const;
    void encodeGrid(const std::vector<const Row*>& columns, RecordWriter& out) const;
    /// The grid slots to write, in order.
    std::vector<const Row*> gridColumns(const EstimateContent& content) const;
    bool writesColumn(const Row& column) const;

    const GenerationLayout& layout_;
    int generation_;
    RecordCodec header1_;
    RecordCodec header2_;
    RecordCodec header3_;
    RecordCodec line_;
    RecordCodec workItem_;
    RecordCodec grid_;
};

} // namespace rova::formats
