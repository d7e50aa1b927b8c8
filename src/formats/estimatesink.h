#pragma once

#include "formats/layoutstep.h"
#include "formats/row.h"

#include <span>
#include <stdexcept>

namespace rova::formats {

/// Rows a decoder gathers before it hands them to a sink.
inline constexpr std::size_t kSinkBatch = 2048;

/// A row a sink cannot take because a row handed over before has its key: the file repeats a
/// work item or a line. `index` is the row's place in the rows handed over with it; the
/// decoder names the record the row came from.
class RepeatedRowError : public std::runtime_error {
public:
    explicit RepeatedRowError(std::size_t index)
        : std::runtime_error("ﾌｧｲﾙが壊れています: 同じ明細または工事項目が2度あります")
        , index_(index)
    {
    }
    std::size_t index() const { return index_; }

private:
    std::size_t index_;
};

/// A row a sink cannot take because one of its values does not fit its field (out of the
/// field's range, or not of its kind): the file holds a value no estimate has. `index` is the
/// row's place in the rows handed over with it; the decoder names the record the row came
/// from. The message says what the value is and which field refused it.
class BadRowValueError : public std::runtime_error {
public:
    BadRowValueError(std::size_t index, const QString& cause)
        : std::runtime_error(cause.toStdString())
        , index_(index)
    {
    }
    std::size_t index() const { return index_; }
    QString cause() const { return QString::fromUtf8(what()); }

private:
    std::size_t index_;
};

/// Takes the rows of an estimate file while a decoder reads it, a batch at a time, so a large
/// file never sits in memory whole: the work tables store them as they come. Rows are handed
/// over complete and in file order.
class EstimateSink {
public:
    virtual ~EstimateSink() = default;

    /// Lines with their pictures and the URL texts read so far. Lines and work items whose key
    /// came before raise RepeatedRowError, a value a field cannot hold BadRowValueError.
    virtual void addLines(std::span<const Row> lines) = 0;
    /// The URL text of a line handed over before (the last one of that work item and line
    /// number); nothing when no such line was.
    virtual void setLineUrl(qint64 kouNo, qint64 gyoNo, const QString& url) = 0;
    virtual void addWorkItems(std::span<const Row> workItems) = 0;
    /// Steps that store grid-layout rows, in file order.
    virtual void addLayoutSteps(std::span<const LayoutStep> steps) = 0;
};

} // namespace rova::formats
