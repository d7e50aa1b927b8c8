// A window kept in the middle of its screen, also when it is larger than the screen.

#include "controls/centredonscreen.h"

#include <QDialog>
#include <QScreen>

#include <algorithm>

#include <gtest/gtest.h>

namespace rova::controls::test {
namespace {

// In the middle where it fits; a window larger than its screen keeps its top-left corner, and
// with it its caption, on the screen, so that it can still be moved.
TEST(CentredOnScreen, AWindowStandsInTheMiddleWithItsCaptionOnTheScreen)
{
    const QSize sizes[] = {{200, 100}, {4000, 100}, {200, 4000}};
    for (const QSize& size : sizes) {
        QDialog dialog;
        dialog.setFixedSize(size);
        CentredOnScreen::install(dialog);
        dialog.show();
        const QRect screen = dialog.screen()->geometry();
        const QRect frame = dialog.frameGeometry();
        ASSERT_TRUE(size.width() < screen.width() || size.height() < screen.height());
        const QPoint middle = screen.topLeft()
            + QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
        EXPECT_EQ(frame.left(), std::max(middle.x(), screen.left())) << size.width();
        EXPECT_EQ(frame.top(), std::max(middle.y(), screen.top())) << size.height();
    }
}

} // namespace
} // namespace rova::controls::test
