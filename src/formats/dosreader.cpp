#include "formats/dosreader.h"

namespace rova::formats {

DosReader::DosReader(WorkTableStore& tables, const DosReadSettings& settings)
    : EstimateReader(tables)
    , settings_(settings)
{
}

bool DosReader::decode(QByteArrayView file, EstimateContent& content, bool /*withLayouts*/)
{
    return DosDecoder(settings_).decode(file, content) == DosDecoder::Status::Decoded;
}

} // namespace rova::formats
