/*
 * Reads a DOS estimate file by running a fresh DosDecoder with the stored settings, succeeding
 * only when it fully decodes.
 */
#include "formats/dosreader.h"

namespace rova::formats {

DosReader::DosReader(WorkTableStore& tables, const DosReadSettings& settings)
    : EstimateReader(tables)
    , settings_(settings)
{
}

bool DosReader::decode(
    QIODevice& file, EstimateContent& content, bool /*withLayouts*/, EstimateSink& sink)
{
    return DosDecoder(settings_).decode(file, content, &sink) == DosDecoder::Status::Decoded;
}

} // namespace rova::formats
