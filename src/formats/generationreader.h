#pragma once

#include "formats/estimatereader.h"
#include "formats/generationlayout.h"

namespace rova::formats {

/// Reads an estimate file of the current generation (.qi6), of generation 5 (.qi5), 4 (.qi4)
/// or 1 to 3 (.qi3, .qia, .rov and every other older name), following the generation's layout.
/// A file whose first record is no whole header record gives result 1. Generations 6 and 5
/// store their grid layouts in Q7Grid position by position; generations 1 to 4 give theirs as
/// the editor's detail-grid columns.
class GenerationReader : public EstimateReader {
public:
    GenerationReader(WorkTableStore& tables, const GenerationLayout& layout);

protected:
    bool decode(
        QIODevice& file, EstimateContent& content, bool withLayouts, EstimateSink& sink) override;

private:
    const GenerationLayout& layout_;
};

} // namespace rova::formats
