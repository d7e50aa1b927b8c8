#pragma once

#include "formats/dosdecoder.h"
#include "formats/estimatereader.h"

namespace rova::formats {

/// Reads a DOS estimate file (.qv4), deriving the per-unit totals of its work items with the
/// settings given. The result is 0 (these files carry no version word) or 1.
class DosReader : public EstimateReader {
public:
    DosReader(WorkTableStore& tables, const DosReadSettings& settings);

protected:
    bool decode(
        QIODevice& file, EstimateContent& content, bool withLayouts, EstimateSink& sink) override;

private:
    DosReadSettings settings_;
};

} // namespace rova::formats
