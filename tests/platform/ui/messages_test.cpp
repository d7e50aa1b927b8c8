/*
 * Tests ui::Messages, which shows message boxes and plays beeps through hooks that can be
 * replaced, and the scripts that take their place in tests. MessageScript answers boxes with
 * queued results in order and passes each problem to a callback. UiScript turns such problems into
 * gtest failures and records every box and beep. When a box comes with no answer queued, or with
 * an answer it does not offer, the problem is reported and the box gets its escape result. The
 * last two tests clear the hooks to show a real QMessageBox and answer it from a zero-delay timer
 * that runs inside the box's own event loop.
 */
#include "platform/ui/messages.h"
#include "platform/ui/messagescript.h"
#include "support/uiscript.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace rova;
using rova::test::UiScript;

TEST(Messages, ScriptAnswersInOrderAndRecordsEachBox)
{
    UiScript script;
    script.answer(ui::MsgResult::No);
    script.answer(ui::MsgResult::Cancel);
    // confirm with no buttons given offers YesNo and beeps the Default tone, as the records below
    // show.
    EXPECT_EQ(ui::Messages::confirm(QStringLiteral("\r\n保存しますか？")), ui::MsgResult::No);
    EXPECT_EQ(ui::Messages::show(ui::MsgKind::Warning, QStringLiteral("w"),
                  ui::MsgButtons::YesNoCancel, ui::BeepTone::Information),
        ui::MsgResult::Cancel);

    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].kind, ui::MsgKind::Confirmation);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("\r\n保存しますか？"));
    EXPECT_EQ(script.messages()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(script.messages()[1].buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(script.beeps(), (std::vector{ui::BeepTone::Default, ui::BeepTone::Information}));
}

TEST(Messages, UnexpectedBoxFailsTheTestAndIsClosedWithoutAChoice)
{
    QStringList problems;
    ui::MessageScript script([&](const QString& p) { problems << p; });
    // No answer is queued, so the box is closed with its escape result, Cancel for YesNoCancel,
    // and the problem goes to the callback.
    EXPECT_EQ(ui::Messages::confirm(QStringLiteral("q"), ui::MsgButtons::YesNoCancel),
        ui::MsgResult::Cancel);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("unexpected message box")));
}

TEST(Messages, UiScriptReportsAnUnexpectedBoxAsATestFailure)
{
    // The failure must be raised inside the block, while the UiScript is alive.
    EXPECT_NONFATAL_FAILURE(
        {
            UiScript script;
            ui::Messages::error(QStringLiteral("surprise"));
        },
        "unexpected message box: surprise");
}

TEST(Messages, ScriptedAnswerTheBoxDoesNotOfferFails)
{
    QStringList problems;
    ui::MessageScript script([&](const QString& p) { problems << p; });
    script.answer(ui::MsgResult::No);
    // No is not offered by a Yes-only box, so it is reported and the box takes its escape result,
    // Yes.
    EXPECT_EQ(ui::Messages::show(ui::MsgKind::Warning, QStringLiteral("w"), ui::MsgButtons::Yes),
        ui::MsgResult::Yes);
    EXPECT_EQ(problems.size(), 1);
}

TEST(Messages, BoxWithoutAScriptFailsTheTest)
{
    // No script is installed at all, which is a failure of its own with its own text.
    EXPECT_NONFATAL_FAILURE(ui::Messages::error(QStringLiteral("forgotten")),
        "message box without a UiScript: forgotten");
}

TEST(Messages, EscapeResultPrefersCancelThenNo)
{
    // Cancel when offered, else No, else the box's single button, Ok or Yes.
    const std::pair<ui::MsgButtons, ui::MsgResult> cases[] = {
        {ui::MsgButtons::Ok, ui::MsgResult::Ok},
        {ui::MsgButtons::OkCancel, ui::MsgResult::Cancel},
        {ui::MsgButtons::YesNo, ui::MsgResult::No},
        {ui::MsgButtons::YesNoCancel, ui::MsgResult::Cancel},
        {ui::MsgButtons::Yes, ui::MsgResult::Yes},
    };
    for (const auto& [buttons, expected] : cases)
        EXPECT_EQ(ui::Messages::escapeResult(buttons), expected) << int(buttons);
}

TEST(Messages, RealBoxHasJapaneseButtonsAndTheApplicationTitle)
{
    // Both setHook calls return the hook they replace so it can be restored; the beep is silenced
    // and the message hook is cleared so that a real box appears.
    const auto previousBeep = ui::Beep::setHook([](ui::BeepTone) {});
    const auto previousHook = ui::Messages::setHook({});
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ロヴァ"));
    QStringList buttons;
    QString title;
    // confirm blocks in the box's modal loop, so this zero-delay timer fires while the box is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        QAbstractButton* no = nullptr;
        // Collects every button's text and finds No by its Japanese label with its mnemonic.
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
            if (b->text() == QStringLiteral("いいえ(&N)"))
                no = b;
        }
        ASSERT_NE(no, nullptr);
        no->click();
    });
    const auto result = ui::Messages::confirm(QStringLiteral("?"), ui::MsgButtons::YesNoCancel);
    ui::Beep::setHook(previousBeep);
    ui::Messages::setHook(previousHook);
    EXPECT_EQ(result, ui::MsgResult::No);
    EXPECT_EQ(title, QStringLiteral("ロヴァ"));
    // Sorted so that the check does not depend on the order in which the platform lays out the
    // buttons.
    buttons.sort();
    EXPECT_EQ(buttons,
        (QStringList{
            QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)"), QStringLiteral("キャンセル")}));
}

// The letters the labels show answer the box without Alt, as the desktop's boxes do; Esc
// closes it without a choice.
TEST(Messages, RealBoxTakesYAndNAsItsLabelsShow)
{
    const auto previousBeep = ui::Beep::setHook([](ui::BeepTone) {});
    const auto previousHook = ui::Messages::setHook({});
    struct Case {
        ui::MsgButtons buttons;
        Qt::Key key;
        ui::MsgResult expected;
    };
    const Case cases[] = {
        {ui::MsgButtons::YesNo, Qt::Key_Y, ui::MsgResult::Yes},
        {ui::MsgButtons::YesNo, Qt::Key_N, ui::MsgResult::No},
        {ui::MsgButtons::YesNoCancel, Qt::Key_Y, ui::MsgResult::Yes},
        {ui::MsgButtons::YesNoCancel, Qt::Key_N, ui::MsgResult::No},
        {ui::MsgButtons::YesNoCancel, Qt::Key_Escape, ui::MsgResult::Cancel},
        {ui::MsgButtons::Yes, Qt::Key_Y, ui::MsgResult::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // A single-shot timer fires once, so each case arms its own before calling confirm.
        QTimer::singleShot(0, [&] {
            // QPointer turns null when the box is deleted after its key closes it, so the wait
            // below can tell closed from deleted.
            const QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, c.key);
            // The key presses its button as a click does; a box it leaves open fails.
            if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 2000)) {
                ADD_FAILURE() << "the key left the box open";
                // Closes the box by hand so that confirm returns and the next case can run.
                box->close();
            }
        });
        EXPECT_EQ(ui::Messages::confirm(QStringLiteral("?"), c.buttons), c.expected);
    }
    // Restores the hooks only after every case, since each confirm above needs the real box.
    ui::Beep::setHook(previousBeep);
    ui::Messages::setHook(previousHook);
}
