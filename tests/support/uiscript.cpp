/*
 * Routes message boxes, modal dialogs and beeps through hooks. failOnUnscriptedUi installs a
 * fallback that fails the test, while each UiScript records beeps for as long as it lives.
 */
#include "uiscript.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace rova::test {

namespace {
void fail(const QString& problem)
{
    ADD_FAILURE() << problem.toStdString();
}
} // namespace

void failOnUnscriptedUi()
{
    ui::Messages::setHook([](const ui::MessageRecord& m) {
        fail(QStringLiteral("message box without a UiScript: ") + m.text);
        // The box is closed with its escape result, so the test goes on instead of blocking.
        return ui::Messages::escapeResult(m.buttons);
    });
    ui::ModalRunner::setHook([](QDialog& d) {
        fail(QStringLiteral("dialog without a UiScript: ") + d.objectName());
        return int(QDialog::Rejected);
    });
}

// The beep hook in place before this script is kept and put back by the destructor.
UiScript::UiScript()
    : messages_(fail)
    , dialogs_(fail)
    , previousBeep_(ui::Beep::setHook([this](ui::BeepTone tone) { beeps_.push_back(tone); }))
{
}

UiScript::~UiScript()
{
    ui::Beep::setHook(std::move(previousBeep_));
    EXPECT_EQ(messages_.pendingAnswers(), 0) << "scripted message answers left unused";
}

QString UiScript::onlyMessage() const
{
    EXPECT_EQ(messages().size(), 1u) << "expected exactly one message box";
    return messages().empty() ? QString() : messages().front().text;
}

} // namespace rova::test
