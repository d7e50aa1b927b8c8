/*
 * Tests ui::guarded and ui::guard, which run a callable and turn what it throws into a
 * ui::Outcome. A std::runtime_error or a database error becomes an error box, answered through
 * UiScript, and the outcome Failed. An Abort ends as Aborted with no box and no beep. guard wraps
 * a slot so that a throw inside it becomes the same error box without leaving the signal, and it
 * passes the signal's arguments through. ClosingWindow shows the use in a close handler, where any
 * outcome but Done vetoes the close.
 */
#include "platform/abort.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/guarded.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>

using namespace rova;
using rova::test::UiScript;

namespace {

// A window whose close handler may cancel the close, as editor windows do.
class ClosingWindow : public QWidget {
public:
    // Does nothing by default, so the window closes until a test sets a handler that throws.
    std::function<void()> onCloseQuery = [] {};

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Failed and Aborted both ignore the event, which makes QWidget::close() return false and
        // leaves the window shown.
        if (ui::guarded([&] { onCloseQuery(); }) != ui::Outcome::Done)
            event->ignore();
    }
};

} // namespace

TEST(Guarded, ShowsAnErrorBoxWithTheTextAfterALineBreak)
{
    UiScript script;
    // Each box that is expected needs an answer queued before it appears.
    script.answer(ui::MsgResult::Ok);
    const auto outcome = ui::guarded([] { throw std::runtime_error("ﾌｧｲﾙが開けません"); });
    EXPECT_EQ(outcome, ui::Outcome::Failed);
    ASSERT_EQ(script.messages().size(), 1u);
    const auto& box = script.messages().front();
    // The box text is "\r\n" followed by the exception's message.
    EXPECT_EQ(box.text, QStringLiteral("\r\nﾌｧｲﾙが開けません"));
    EXPECT_EQ(box.kind, ui::MsgKind::Error);
    EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);
    // An error box is recorded with the Information beep tone.
    EXPECT_EQ(script.beeps(), std::vector{ui::BeepTone::Information});
}

TEST(Guarded, ShowsAKeyViolationAsADuplicateCode)
{
    UiScript script;
    script.answer(ui::MsgResult::Ok);
    // A KeyViolation is shown as a fixed duplicate-code text, not as the table name it carries;
    // each queued answer serves one box, so a second is queued.
    ui::guarded([] { throw db::KeyViolation(QStringLiteral("Q8TIS.DB")); });
    EXPECT_EQ(script.onlyMessage(), QStringLiteral("\r\nｺｰﾄﾞ番号が重複しています"));
    script.answer(ui::MsgResult::Ok);
    ui::guarded([] { throw db::RequiredFieldError(QStringLiteral("ｺｰﾄﾞ")); });
    EXPECT_EQ(script.messages().back().text, QStringLiteral("\r\n項目 'ｺｰﾄﾞ' の値が必要です"));
}

TEST(Guarded, SilentAbortEndsQuietly)
{
    UiScript script;
    bool after = false;
    const auto outcome = ui::guarded([&] {
        // The throw comes first, so after staying false shows that guarded stopped at the throw.
        throw Abort();
        after = true;
    });
    EXPECT_EQ(outcome, ui::Outcome::Aborted);
    EXPECT_FALSE(after);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.beeps().empty());
}

TEST(Guarded, ExceptionInAConnectedSlotBecomesTheErrorBox)
{
    UiScript script;
    script.answer(ui::MsgResult::Ok);
    QPushButton button;
    bool ranAfterThrow = false;
    QObject::connect(&button, &QPushButton::clicked, &button,
        ui::guard([] { throw std::runtime_error("slot failed"); }));
    QObject::connect(&button, &QPushButton::clicked, &button, [&] { ranAfterThrow = true; });
    button.click();
    EXPECT_EQ(script.onlyMessage(), QStringLiteral("\r\nslot failed"));
    EXPECT_TRUE(ranAfterThrow) << "the failure must not stop the signal's other slots";
}

TEST(Guarded, GuardPassesTheSignalArguments)
{
    QPushButton button;
    button.setCheckable(true);
    bool seen = false;
    QObject::connect(
        &button, &QPushButton::toggled, &button, ui::guard([&](bool checked) { seen = checked; }));
    button.click();
    EXPECT_TRUE(seen);
}

TEST(Guarded, SilentAbortInTheCloseHandlerVetoesTheClose)
{
    UiScript script;
    ClosingWindow window;
    window.show();
    window.onCloseQuery = [] { throw Abort(); };
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(script.messages().empty());

    // With a handler that no longer throws, the close succeeds, so the earlier veto came from the
    // Abort.
    window.onCloseQuery = [] {};
    EXPECT_TRUE(window.close());
}

TEST(Guarded, ErrorInTheCloseHandlerIsShownAndVetoesTheClose)
{
    UiScript script;
    script.answer(ui::MsgResult::Ok);
    ClosingWindow window;
    window.show();
    window.onCloseQuery = [] { throw std::runtime_error("disk full"); };
    EXPECT_FALSE(window.close());
    EXPECT_EQ(script.onlyMessage(), QStringLiteral("\r\ndisk full"));
}
