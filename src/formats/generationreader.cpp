/*
 * Adapts the shared estimate reader to one generation's layout: each decode builds a fresh
 * GenerationDecoder from the layout and counts the file as read only when the decoder reports
 * Decoded.
 */
#include "formats/generationreader.h"

#include "formats/generationdecoder.h"

namespace rova::formats {

GenerationReader::GenerationReader(WorkTableStore& tables, const GenerationLayout& layout)
    : EstimateReader(tables)
    , layout_(layout)
{
}

bool GenerationReader::decode(
    QIODevice& file, EstimateContent& content, bool withLayouts, EstimateSink& sink)
{
    // withLayouts false selects the decoder part named for reading the estimate without its grid
    // layouts.
    const auto part = withLayouts ? GenerationDecoder::Part::Estimate
                                  : GenerationDecoder::Part::EstimateWithoutLayouts;
    return GenerationDecoder(layout_, part).decode(file, content, &sink)
        == GenerationDecoder::Status::Decoded;
}

} // namespace rova::formats
