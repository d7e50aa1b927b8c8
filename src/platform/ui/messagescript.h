#pragma once

#include "messages.h"

#include <deque>
#include <functional>
#include <vector>

namespace rova::ui {

/// Answers message boxes from a script while it lives, for tests: answers
/// are taken in order, every box shown is recorded. A box with no answer
/// left, or whose buttons do not offer the scripted answer, is reported to
/// the failure handler and answered as if closed without a choice.
class MessageScript {
public:
    using FailureHandler = std::function<void(const QString& problem)>;

    explicit MessageScript(FailureHandler onFailure);
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    /// Queues the answer to the next box.
    void answer(MsgResult result);
    /// Every box shown so far, in order.
    const std::vector<MessageRecord>& shown() const { return shown_; }
    /// Answers not yet used.
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    /// Drops the answers not yet used (those for a box that may or may not come).
    void withdrawAnswers() { answers_.clear(); }

private:
    MsgResult answerNext(const MessageRecord& message);

    FailureHandler onFailure_;
    std::deque<MsgResult> answers_;
    std::vector<MessageRecord> shown_;
    Messages::Hook previous_;
};

} // namespace rova::ui
