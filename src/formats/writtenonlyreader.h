#pragma once

#include "formats/estimatereader.h"

namespace rova::formats {

/// The reader of the formats the program writes but does not read (the sibling products'
/// .qt2, .qt1 and .ql1): such a file is no estimate file of this program, result 1, whatever
/// it holds. Nothing of the file is read.
class WrittenOnlyReader : public EstimateReader {
public:
    explicit WrittenOnlyReader(WorkTableStore& tables)
        : EstimateReader(tables)
    {
    }

protected:
    bool decode(QIODevice&, EstimateContent&, bool, EstimateSink&) override { return false; }
};

} // namespace rova::formats
