/*
 * Checks three small helpers: BusyCursor as a nesting scoped wait cursor, the Clipboard round trip
 * for text and images, and what setImeMode does to a widget's input method attribute and hints.
 */
#include "platform/ui/busycursor.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/imemode.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>

using namespace rova;

TEST(BusyCursor, ShowsTheHourglassWhileItLivesAndNests)
{
    // No override cursor is set beforehand, so whatever appears comes from BusyCursor.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::BusyCursor outer;
        {
            // The inner one ends first, yet the wait cursor must stay while the outer one lives,
            // so each instance takes away only its own cursor.
            ui::BusyCursor inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Clipboard, TextAndPictureRoundTrip)
{
    ui::Clipboard::setText(QStringLiteral("1,234"));
    EXPECT_TRUE(ui::Clipboard::hasText());
    EXPECT_EQ(ui::Clipboard::text(), QStringLiteral("1,234"));

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ui::Clipboard::setImage(picture);
    EXPECT_TRUE(ui::Clipboard::hasImage());
    // Only the size of the image read back is compared, not its pixels.
    EXPECT_EQ(ui::Clipboard::image().size(), QSize(4, 3));
}

TEST(ImeMode, ClosedSwitchesTheInputMethodOffAndHiraganaOn)
{
    QLineEdit edit;
    ui::setImeMode(edit, ui::ImeMode::Closed);
    EXPECT_FALSE(edit.testAttribute(Qt::WA_InputMethodEnabled));
    // Closed also sets the Latin-only hint, and Hiragana clears it again.
    EXPECT_TRUE(edit.inputMethodHints() & Qt::ImhLatinOnly);
    ui::setImeMode(edit, ui::ImeMode::Hiragana);
    EXPECT_TRUE(edit.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(edit.inputMethodHints() & Qt::ImhLatinOnly);
}
