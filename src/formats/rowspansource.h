#pragma once

#include "formats/rowsource.h"

#include <span>

namespace rova::formats {

/// Rows held in memory as a source. Rows lie anywhere in memory, so the source starts loading
/// the next ones into the processor's cache while the caller works on the current one.
class RowSpanSource : public RowSource {
public:
    explicit RowSpanSource(std::span<const Row> rows)
        : rows_(rows)
    {
    }
    const Row* next() override
    {
        if (at_ + 2 < rows_.size())
            prefetchValues(rows_[at_ + 2]);
        if (at_ + 1 < rows_.size())
            prefetchTexts(rows_[at_ + 1]);
        return at_ < rows_.size() ? &rows_[at_++] : nullptr;
    }

private:
    static void prefetchValues(const Row& row)
    {
        constexpr std::size_t kCacheLine = 64;
        const std::span<const FieldValue> values = row.values();
        const char* begin = reinterpret_cast<const char*>(values.data());
        for (std::size_t at = 0; at < values.size_bytes(); at += kCacheLine)
            __builtin_prefetch(begin + at);
    }
    /// The texts of a row whose values were prefetched a row before.
    static void prefetchTexts(const Row& row)
    {
        for (const FieldValue& value : row.values()) {
            if (const QString* text = std::get_if<QString>(&value))
                __builtin_prefetch(text->constData());
        }
    }

    std::span<const Row> rows_;
    std::size_t at_ = 0;
};

} // namespace rova::formats
