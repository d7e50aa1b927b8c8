/*
 * Installs answerNext as the Messages hook for the script's lifetime and puts back the hook it
 * replaced on destruction, so an inner script restores the outer one.
 */
#include "messagescript.h"

namespace rova::ui {

MessageScript::MessageScript(FailureHandler onFailure)
    : onFailure_(std::move(onFailure))
    , previous_(Messages::setHook([this](const MessageRecord& m) { return answerNext(m); }))
{
}

MessageScript::~MessageScript()
{
    Messages::setHook(std::move(previous_));
}

void MessageScript::answer(MsgResult result)
{
    answers_.push_back(result);
}

MsgResult MessageScript::answerNext(const MessageRecord& message)
{
    // Every box is recorded before it is checked, so shown() also lists the boxes reported as
    // failures.
    shown_.push_back(message);
    if (answers_.empty()) {
        onFailure_(QStringLiteral("unexpected message box: ") + message.text);
        return Messages::escapeResult(message.buttons);
    }
    const MsgResult result = answers_.front();
    answers_.pop_front();
    if (!Messages::offers(message.buttons, result)) {
        onFailure_(QStringLiteral("scripted answer not offered by the box: ") + message.text);
        return Messages::escapeResult(message.buttons);
    }
    return result;
}

} // namespace rova::ui
