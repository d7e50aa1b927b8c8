#pragma once

#include "formats/estimatewriteoptions.h"
#include "formats/estimatewriter.h"
#include "formats/generationlayout.h"

namespace rova::formats {

class WorkTableStore;

/// Writes the estimate held under a key as a file of one generation's layout: the current
/// generation (.qi6), generations 5 (.qi5), 4 (.qi4) and 1 to 3 (.qi3, .qia, .rov), and the
/// sibling products' formats (.qt2, .qt1, .ql1). The rows go straight from the work tables into
/// the file; the header, memo and the report files of the flagged slots (found in the options'
/// report folder) come with them, the view state and the editor's detail grid from the options.
/// A name that selects the generation's reduced variant leaves out what the older programs'
/// files lack (GenerationLayout::writesReducedVariant).
class GenerationWriter : public EstimateWriter {
public:
    GenerationWriter(
        WorkTableStore& tables, const GenerationLayout& layout, EstimateWriteOptions options);

protected:
    void encode(const QString& key, const QString& fileName, const Output& output) override;

private:
    WorkTableStore& tables_;
    const GenerationLayout& layout_;
    EstimateWriteOptions options_;
};

} // namespace rova::formats
