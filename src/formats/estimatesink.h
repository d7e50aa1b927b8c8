#pragma once

#include "formats/layoutstep.h"
#include "formats/row.h"

#include <span>

namespace rova::formats {

/// Rows a decoder gathers before it hands them to a sink.
inline constexpr std::size_t kSinkBatch = 2048;

/// Takes the rows of an estimate file while a decoder reads it, a batch at a time, so a large
/// file never sits in memory whole: the work tables store them as they come. Rows are handed
/// over complete and in file order.
class EstimateSink {
public:
    virtual ~EstimateSink() = default;

    /// Lines with their pictures and the URL texts read so far.
    virtual void addLines(std::span<const Row> lines) = 0;
    /// The URL text of a line handed over before (the last one of that work item and line
    /// number); nothing when no such line was.
    virtual void setLineUrl(qint64 kouNo, qint64 gyoNo, const QString& url) = 0;
    virtual void addWorkItems(std::span<const Row> workItems) = 0;
    /// Steps that store grid-layout rows, in file order.
    virtual void addLayoutSteps(std::span<const LayoutStep> steps) = 0;
};

} // namespace rova::formats
