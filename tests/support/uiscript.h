#pragma once

#include "platform/ui/dialogscript.h"
#include "platform/ui/messagescript.h"

#include <vector>

namespace rova::test {

/// Answers message boxes and modal dialogs for one test and fails the test
/// on a box or dialog nobody expected, or on scripted answers left unused.
/// Beeps are counted instead of sounded.
///
///     UiScript ui;
///     ui.answer(ui::MsgResult::Yes);
///     ui.dialogs().on("TFrmSetSu", [](QDialog& d) { ...; return QDialog::Accepted; });
///     runTheCommand();
///     EXPECT_EQ(ui.messages().at(0).text, "...");
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    /// Queues the answer to the next message box.
    void answer(ui::MsgResult result) { messages_.answer(result); }
    /// Drops the answers queued for boxes that did not come (a box a command shows only when
    /// it is refused).
    void withdrawAnswers() { messages_.withdrawAnswers(); }
    /// Every message box shown so far.
    const std::vector<ui::MessageRecord>& messages() const { return messages_.shown(); }
    /// The text of the only message box shown; fails when there was not exactly one.
    QString onlyMessage() const;
    /// Registers dialog handlers and reads which dialogs were shown.
    ui::DialogScript& dialogs() { return dialogs_; }
    /// Beeps so far, of any tone.
    const std::vector<ui::BeepTone>& beeps() const { return beeps_; }

private:
    ui::MessageScript messages_;
    ui::DialogScript dialogs_;
    std::vector<ui::BeepTone> beeps_;
    ui::Beep::Hook previousBeep_;
};

/// Installs the fallback answer of every test program: a message box or modal
/// dialog shown while no UiScript lives fails the running test and is closed
/// without a choice, so a forgotten box never blocks the test run.
void failOnUnscriptedUi();

} // namespace rova::test
