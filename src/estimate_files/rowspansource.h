#pragma once

#include "estimate_files/rowsource.h"

#include <span>

namespace rova::estimate_files {

/// Rows held in memory as a source.
class RowSpanSource : public RowSource {
public:
    explicit RowSpanSource(std::span<const Row> rows)
        : rows_(rows)
    {
    }
    const Row* next() override { return at_ < rows_.size() ? &rows_[at_++] : nullptr; }

private:
    std::span<const Row> rows_;
    std::size_t at_ = 0;
};

} // namespace rova::estimate_files
