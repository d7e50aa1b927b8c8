/*
 * Exercises NumberEdit, a line edit that stores a plain numeric value (Text) apart from the
 * formatted image it draws (DisplayImage, with grouping, marks and fixed parts). Input comes from
 * keys, paste, an input method or the base setText. Each is filtered against the integer and
 * decimal limits, and refused characters beep through the UiScript. Further tests cover the popup
 * menu, one-step undo, focus moves, where the marks sit, auto height and painting.
 */
#include "controls/numberedit.h"
#include "platform/ui/clipboard.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using rova::controls::NumberEdit;
using rova::test::UiScript;
namespace controls = rova::controls;
namespace ui = rova::ui;

namespace {

// Members are constructed in declaration order, so the UiScript exists before the edit and records
// the beeps that the tests check.
class NumEditTest : public ::testing::Test {
protected:
    // Width is set to 240 pixels, and the height is left as the edit sizes it. The width test
    // shrinks the edit to 60 pixels to make digits overflow.
    NumEditTest() { edit.resize(240, edit.height()); }

    void type(const QString& keys) { QTest::keyClicks(&edit, keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&edit, k, mods);
    }
    // Sends a FocusOut directly to the edit, so focus-leave handling runs without a second widget
    // or a shown window.
    void leave()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
    }
    // Finds a popup menu action by its exact text, accelerator ampersand included. When the item
    // is missing it records a test failure and returns null.
    QAction* menuItem(const QString& text)
    {
        for (QAction* a : edit.OwnPopupMenu().actions()) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }

    UiScript script;
    NumberEdit edit;
};

} // namespace

TEST_F(NumEditTest, TypingAppendsDigitsAndShowsThemGrouped)
{
    QSignalSpy changes(&edit, &NumberEdit::OnChange);
    type(QStringLiteral("1234567"));
    EXPECT_EQ(edit.Text(), QStringLiteral("1234567"));
    EXPECT_EQ(edit.DisplayImage(edit.Text()), QStringLiteral("1,234,567"));
    // Each typed digit emits one OnChange, so seven keys give seven signals.
    EXPECT_EQ(changes.count(), 7);
    EXPECT_TRUE(script.beeps().empty());
}

TEST_F(NumEditTest, TypedKeysAgainstTheLimits)
{
    struct Case {
        int integerLength, decimalLength;
        bool minus;
        const char* keys;
        const char* value;
        size_t beeps;
    };
    // Each case gives the limits, the keys typed, the value expected and the number of beeps. With
    // 3 integer and 2 decimal digits, typing "1234.5" keeps 123, beeps at the 4, then takes .5,
    // giving 123.5.
    const Case cases[] = {
        {9, 3, true, "1.5", "1.5", 0},
        {9, 3, true, "1.5678", "1.567", 1}, // a fourth decimal is refused
        {9, 3, true, "1234567890", "123456789", 1}, // a tenth integer digit is refused
        {9, 3, true, "12345.67", "12345.67", 0}, {3, 2, true, "1234.5", "123.5", 1},
        {9, 0, true, "12.5", "125", 1}, // no point without decimals
        {9, 3, true, "1..5", "1.5", 1}, // a second point is refused
        {9, 3, true, ".5", "0.5", 0}, {9, 3, true, "0007", "7", 0}, {9, 3, true, "-5", "-5", 0},
        {9, 3, true, "5-", "-5", 0}, // minus toggles at the front
        {9, 3, true, "5--", "5", 0}, {9, 3, false, "-5", "5", 1},
        {9, 3, true, "1a2 3", "123", 2}, // other characters are refused
    };
    for (const Case& c : cases) {
        // Each case gets a fresh UiScript and edit, so beep counts do not add up across cases.
        UiScript local;
        NumberEdit e;
        e.resize(240, e.height());
        e.SetIntegerLength(c.integerLength);
        e.SetDecimalLength(c.decimalLength);
        e.SetMinus(c.minus);
        QTest::keyClicks(&e, QString::fromLatin1(c.keys));
        EXPECT_EQ(e.Text(), QString::fromLatin1(c.value)) << c.keys;
        EXPECT_EQ(local.beeps().size(), c.beeps) << c.keys;
    }
}

TEST_F(NumEditTest, DecimalFixedPadsTheImageButNotTheValue)
{
    edit.SetDecimalFixed(true);
    edit.SetDecimalLength(2);
    // DecimalFixed pads the image to DecimalLength places, even for an empty value, while Text
    // keeps what was set.
    EXPECT_EQ(edit.DisplayImage(edit.Text()), QStringLiteral("0.00"));
    edit.SetText(QStringLiteral("5"));
    EXPECT_EQ(edit.Text(), QStringLiteral("5"));
    EXPECT_EQ(edit.DisplayImage(edit.Text()), QStringLiteral("5.00"));
    EXPECT_EQ(edit.DisplayImage(QStringLiteral("1234.5")), QStringLiteral("1,234.50"));
}

TEST_F(NumEditTest, FormatsWithMarksFixedPartsAndWithoutGrouping)
{
    struct Case {
        bool integerFixed, comma;
        const char* value;
        const char* image;
    };
    // With IntegerFixed off, an empty value shows nothing, not even the marks. A lone minus or a
    // trailing point is shown as typed between the marks, and turning Comma off drops grouping.
    const Case cases[] = {
        {false, true, "", ""}, // no marks around an empty value
        {true, true, "", "¥0円"}, // IntegerFixed shows 0 for an empty integer part
        {false, true, "-", "¥-円"},
        {false, true, "-1234.5", "¥-1,234.5円"},
        {false, false, "1234567", "¥1234567円"},
        {false, true, "123456", "¥123,456円"},
        {false, true, "12.", "¥12.円"},
    };
    edit.SetLeftMark(QStringLiteral("¥"));
    edit.SetRightMark(QStringLiteral("円"));
    for (const Case& c : cases) {
        edit.SetIntegerFixed(c.integerFixed);
        edit.SetComma(c.comma);
        EXPECT_EQ(edit.DisplayImage(QString::fromUtf8(c.value)), QString::fromUtf8(c.image))
            << c.value;
    }
}

TEST_F(NumEditTest, PastedTextIsFiltered)
{
    // Pasted text is converted from full-width forms and stripped of commas and other characters.
    // It is cut at a minus that is not first, at a second point, and after three decimals; leading
    // zeros collapse. Ten integer digits are cut to nine, but the same digits followed by a
    // fraction empty the whole paste.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567890", "123456789"},
        {"-1234567890", "-123456789"},
        {"1234567890.5", ""},
        {"１２３", "123"},
        {"12abc", "12"},
        {"1,234", "1234"},
        {"－１，２３４．５", "-1234.5"},
        {"1.23456", "1.234"},
        {"12-3", "12"},
        {"00.5", "0.5"},
        {"1.2.3", "1.2"},
        {"123円", "123"},
    };
    for (const auto& [pasted, stored] : cases) {
        // The value is emptied before each case because a paste without a selection appends to the
        // current value.
        edit.SetText(QString());
        ui::Clipboard::setText(QString::fromUtf8(pasted));
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(stored)) << pasted;
    }
}

TEST_F(NumEditTest, PasteAppendsBehindTheValueOrReplacesTheSelection)
{
    edit.SetText(QStringLiteral("12"));
    ui::Clipboard::setText(QStringLiteral("5"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), QStringLiteral("125"));

    edit.SelectAll();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), QStringLiteral("5"));
    EXPECT_FALSE(edit.Selected());
}

TEST_F(NumEditTest, LoneMinusIsEmptiedWhenTheFocusLeavesUnlessMinusOnly)
{
    type(QStringLiteral("-"));
    leave();
    EXPECT_EQ(edit.Text(), QString());

    // eoMinusOnly is added to the existing options rather than replacing them.
    edit.SetOptions(edit.Options() | controls::eoMinusOnly);
    type(QStringLiteral("-"));
    leave();
    EXPECT_EQ(edit.Text(), QStringLiteral("-"));
}

TEST_F(NumEditTest, BackspaceRemovesTheLastCharacterAndAPointBeforeIt)
{
    // Backspace drops the last character and then any point left at the end, so 1.5 becomes 1 and
    // not "1.". On an empty value it does nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "1"},
        {"12.", "12"},
        {"-5", "-"},
        {"7", ""},
        {"", ""},
    };
    for (const auto& [before, after] : cases) {
        edit.SetText(QString());
        type(QString::fromLatin1(before));
        key(Qt::Key_Backspace);
        EXPECT_EQ(edit.Text(), QString::fromLatin1(after)) << before;
    }
    edit.SetText(QStringLiteral("45"));
    edit.SelectAll();
    key(Qt::Key_Delete);
    EXPECT_EQ(edit.Text(), QString());
}

TEST_F(NumEditTest, UndoSwapsWithTheStateBeforeTheLastChange)
{
    // Undo holds one step. After typing 123 it restores 12 with the value selected, and a second
    // Undo swaps back to 123.
    type(QStringLiteral("123"));
    edit.Undo();
    EXPECT_EQ(edit.Text(), QStringLiteral("12"));
    EXPECT_TRUE(edit.Selected());
    edit.Undo();
    EXPECT_EQ(edit.Text(), QStringLiteral("123"));
}

TEST_F(NumEditTest, SelectionIsReplacedByTheNextDigit)
{
    edit.SetText(QStringLiteral("987"));
    // Shift+Right makes a selection, and the next digit replaces the whole value, not only part of
    // it.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(edit.Selected());
    type(QStringLiteral("4"));
    EXPECT_EQ(edit.Text(), QStringLiteral("4"));

    edit.SelectAll();
    // The Left arrow clears the selection, after which digits append again.
    key(Qt::Key_Left);
    EXPECT_FALSE(edit.Selected());
    type(QStringLiteral("5"));
    EXPECT_EQ(edit.Text(), QStringLiteral("45"));
}

TEST_F(NumEditTest, DigitWiderThanTheControlIsRefused)
{
    // At 60 pixels some digits fit and a later one beeps. The kept value's image fits UsableWidth,
    // and one more digit would not.
    edit.resize(60, edit.height());
    type(QStringLiteral("123456789"));
    const QString value = edit.Text();
    EXPECT_GT(value.size(), 0);
    EXPECT_LT(value.size(), 9);
    EXPECT_FALSE(script.beeps().empty());
    EXPECT_LE(edit.TextWidth(edit.DisplayImage(value)), edit.UsableWidth());
    EXPECT_GT(edit.TextWidth(edit.DisplayImage(value + u'1')), edit.UsableWidth());
}

TEST_F(NumEditTest, MenuDeleteEmptiesTheSelectedValueAndCanBeUndone)
{
    edit.SetText(QStringLiteral("1500"));
    edit.SelectAll();
    // Menu state is refreshed explicitly before each trigger, because the popup is never opened
    // here.
    edit.updateMenuItems();
    QSignalSpy changes(&edit, &NumberEdit::OnChange);
    menuItem(QStringLiteral("削除(&D)"))->trigger();
    EXPECT_EQ(edit.Text(), QString());
    EXPECT_EQ(changes.count(), 1);
    edit.updateMenuItems();
    menuItem(QStringLiteral("元に戻す(&U)"))->trigger();
    EXPECT_EQ(edit.Text(), QStringLiteral("1500"));
}

TEST_F(NumEditTest, MenuItemsAreEnabledByState)
{
    const auto enabled = [this] {
        QString flags;
        // The flags are in the order Undo, Cut, Copy, Paste, Delete and Select all, each 1 when
        // that item is enabled.
        for (const char* text : {"元に戻す(&U)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)",
                 "削除(&D)", "すべて選択(&A)"})
            flags += menuItem(QString::fromUtf8(text))->isEnabled() ? u'1' : u'0';
        return flags;
    };
    // The clipboard holds text, so Paste is enabled even on an empty edit. Read-only with a
    // selection leaves only Copy enabled.
    ui::Clipboard::setText(QStringLiteral("1"));
    edit.updateMenuItems();
    EXPECT_EQ(enabled(), QStringLiteral("000100"));
    type(QStringLiteral("12"));
    edit.updateMenuItems();
    EXPECT_EQ(enabled(), QStringLiteral("100101"));
    edit.SelectAll();
    edit.updateMenuItems();
    EXPECT_EQ(enabled(), QStringLiteral("111110"));
    edit.SetReadOnly(true);
    edit.updateMenuItems();
    EXPECT_EQ(enabled(), QStringLiteral("001000"));
}

TEST_F(NumEditTest, CopyAndCutPutTheValueOrTheImageOnTheClipboard)
{
    edit.SetRightMark(QStringLiteral("円"));
    edit.SetText(QStringLiteral("1234"));
    edit.SelectAll();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui::Clipboard::text(), QStringLiteral("1234"));
    // ImageCopy switches the clipboard text from the plain value to the display image, marks
    // included. Cut also empties the value.
    edit.SetImageCopy(true);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ui::Clipboard::text(), QStringLiteral("1,234円"));
    EXPECT_EQ(edit.Text(), QString());
}

TEST_F(NumEditTest, ReadOnlySwallowsKeysWithoutBeeping)
{
    edit.SetText(QStringLiteral("12"));
    edit.SetReadOnly(true);
    type(QStringLiteral("3x-."));
    key(Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), QStringLiteral("12"));
    EXPECT_TRUE(script.beeps().empty());
}

TEST_F(NumEditTest, InputMethodFullWidthCharactersCountAsTyped)
{
    // A committed input method string goes through the same filter as typed keys. The full-width
    // minus, digits and point are taken, and the kana is refused with one beep.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("－１２．５あ"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.Text(), QStringLiteral("-12.5"));
    EXPECT_EQ(script.beeps().size(), 1u);
}

TEST_F(NumEditTest, WindowTextIsThePlainValue)
{
    QSignalSpy changes(&edit, &NumberEdit::OnChange);
    // The base setText bypasses SetText, but the value is still filtered, and the base text()
    // reports the plain value rather than the image. Neither call emits OnChange; only the typed 5
    // does.
    edit.QLineEdit::setText(QStringLiteral("１,234abc"));
    EXPECT_EQ(edit.Text(), QStringLiteral("1234"));
    EXPECT_EQ(edit.QLineEdit::text(), QStringLiteral("1234"));
    type(QStringLiteral("5"));
    EXPECT_EQ(edit.QLineEdit::text(), QStringLiteral("12345"));
    EXPECT_EQ(changes.count(), 1) << "assigning the text is no change by the user";
}

TEST_F(NumEditTest, KeyPressHandlerMayDropACharacter)
{
    // The handler gets each character by reference and can clear it to a null QChar, which drops
    // that key.
    QObject::connect(&edit, &NumberEdit::OnKeyPress, [](QChar& c) {
        if (c == u'-')
            c = QChar();
    });
    type(QStringLiteral("-7"));
    EXPECT_EQ(edit.Text(), QStringLiteral("7"));
}

TEST_F(NumEditTest, EnterMovesTheFocusOnlyWhenAsked)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new NumberEdit(&form);
    auto* second = new NumberEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    form.show();
    QApplication::setActiveWindow(&form);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus());
    first->SetEnterFocusMove(true);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());

    second->SetArrowFocusMove(true);
    QTest::keyClick(second, Qt::Key_Up);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(NumEditTest, NumbersLineUpAtTheRightEdge)
{
    edit.SetRightMark(QStringLiteral("円"));
    edit.SetText(QStringLiteral("1"));
    // Numbers are right-aligned against the right mark. The mark's right edge and the text's right
    // edge stay put as the value grows, and the text ends one pixel before the mark starts.
    const int rightEdge = edit.RightMarkRect().right();
    const QRect one = edit.TextRect();
    edit.SetText(QStringLiteral("1234567"));
    EXPECT_EQ(edit.RightMarkRect().right(), rightEdge);
    EXPECT_EQ(edit.TextRect().right(), one.right());
    EXPECT_EQ(edit.TextRect().right() + 1, edit.RightMarkRect().left());

    edit.SetAlignment(controls::TAlignment::taLeftJustify);
    // With left alignment and IntegerFixed, the text's right end does not move when the value
    // shrinks. The left mark starts two pixels past the left margin.
    edit.SetIntegerFixed(true);
    const int fixedEnd = edit.TextRect().right();
    edit.SetText(QStringLiteral("1"));
    EXPECT_EQ(edit.TextRect().right(), fixedEnd) << "fixed integers line up inside the template";
    EXPECT_EQ(edit.LeftMarkRect().left(), 2 + edit.LeftMargin());
}

TEST_F(NumEditTest, AutoSizeFitsTheHeightToTheFont)
{
    // The expected heights add two 2-pixel frames to the font height. Setting the top margin to 6
    // adds 4 pixels over the default, and a negative margin leaves 6 in place.
    const int frame = 2;
    EXPECT_EQ(edit.height(), edit.fontMetrics().height() + 4 + 2 * frame);
    edit.SetTopMargin(6);
    EXPECT_EQ(edit.height(), edit.fontMetrics().height() + 8 + 2 * frame);
    edit.SetTopMargin(-1);
    EXPECT_EQ(edit.TopMargin(), 6) << "negative margins are ignored";
}

TEST_F(NumEditTest, SelectedValueIsPaintedInTheHighlightColour)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    // Makes a named edit owned by the form, applies its setup before the value is set, and adds it
    // to the layout.
    const auto add = [&](const char* name, const QString& value, auto&& setup) {
        auto* e = new NumberEdit(&form);
        e->setObjectName(QString::fromLatin1(name));
        setup(*e);
        e->SetText(value);
        layout->addWidget(e);
        return e;
    };
    add("Amount", QStringLiteral("-1234567.5"), [](NumberEdit& e) {
        e.SetLeftMark(QStringLiteral("¥"));
        e.SetRightMark(QStringLiteral("円"));
    });
    add("Rate", QStringLiteral("5"), [](NumberEdit& e) {
        e.SetDecimalFixed(true);
        e.SetDecimalLength(2);
        e.SetRightMark(QStringLiteral("%"));
    });
    NumberEdit* selected = add("Selected", QStringLiteral("98765"), [](NumberEdit&) {});
    add("Empty", QString(), [](NumberEdit& e) { e.SetAlignment(controls::TAlignment::taCenter); });
    form.resize(160, form.sizeHint().height());
    form.show();
    selected->SelectAll();
    rova::test::screenshotIfAsked(form, QStringLiteral("tsanumedit"));

    // The top row of the text rectangle, taken at its centre column, lies in the selection
    // background, so its colour must match Highlight.
    const QImage image = selected->grab().toImage();
    const QPoint middle = selected->TextRect().center();
    EXPECT_EQ(image.pixelColor(middle.x(), selected->TextRect().top()),
        selected->palette().color(QPalette::Highlight));
}
