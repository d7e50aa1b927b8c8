#pragma once

namespace rova::print {

struct CanvasOperation;

/// Receives every operation a canvas draws (the recording page sink, tests).
class CanvasRecorder {
public:
    virtual ~CanvasRecorder() = default;
    virtual void record(const CanvasOperation& operation) = 0;
};

} // namespace rova::print
