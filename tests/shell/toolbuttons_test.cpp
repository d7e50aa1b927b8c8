// The pictures of the tool buttons and the captions mode.

#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "shell/mainwindowlayout.h"
#include "shell/toolbuttonicons.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QToolBar>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

namespace rova::editor::test {
namespace {

using ToolButtons = MainWindowTest;

// Scans every pixel and returns at the first with a non-zero alpha, so a fully transparent pixmap,
// or one with no pixels at all, gives false.
bool hasInk(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Walks each id of each tool bar in the layout, so a button added to a bar without a picture fails
// here under its own id.
TEST(ToolButtonIcons, EveryButtonHasAPictureDrawnAtOneAndTwoTimes)
{
    for (const shell::ToolBarButtons& bar : shell::MainWindowLayout::toolBars()) {
        for (const QString& id : bar.buttons) {
            SCOPED_TRACE(id.toStdString());
            const QIcon icon = shell::toolButtonIcon(id);
            ASSERT_FALSE(icon.isNull());
            const QSize size(shell::kToolIconSize, shell::kToolIconSize);
            // At a device pixel ratio of 2.0 the pixmap holds twice the pixels each way: a 16 by
            // 16 icon, for example, comes back 32 by 32.
            EXPECT_EQ(icon.pixmap(size, 1.0).size(), size);
            EXPECT_EQ(icon.pixmap(size, 2.0).size(), size * 2);
            // The 2x drawing is checked for ink because a blank image of the right size would pass
            // the size checks.
            EXPECT_TRUE(hasInk(icon.pixmap(size, 2.0)));
        }
    }
    // An id the buttons don't know gives a null icon, so the non-null check above shows each
    // listed id is known.
    EXPECT_TRUE(shell::toolButtonIcon(QStringLiteral("NoSuchButton")).isNull());
}

// ﾎﾞﾀﾝの文字 puts each button's caption beside its picture; off, the buttons are pictures.
/// The tooltip shown when the mouse rests on `button`. A hidden tip lingers for a moment, so a
/// marker tip stands in its place first: a button that shows no hint leaves the marker.
QString hintShownBy(QToolButton& button)
{
    const QPoint at = button.mapToGlobal(QPoint(4, 4));
    const QString marker = QStringLiteral("-");
    // The marker replaces any tip still lingering; if the button answers the ToolTip event with
    // its own hint, QToolTip::text() changes, otherwise it stays the marker.
    QToolTip::showText(at, marker, &button);
    QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), at);
    QCoreApplication::sendEvent(&button, &rest);
    const QString shown = QToolTip::text();
    // The marker is turned into an empty string so callers compare with QString() for "no hint".
    return shown == marker ? QString() : shown;
}

TEST_F(ToolButtons, CaptionsModeAddsTheTextBesideThePictures)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->resize(1280, 400);
    QToolButton* save = main->toolBar(1)->findChild<QToolButton*>(QStringLiteral("SpSave"));
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_EQ(save->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(save->isEnabled()) << "no estimate: shown disabled";
    rova::test::screenshotIfAsked(*main, QStringLiteral("toolbars-empty"));
    main->NewEstimate();
    rova::test::screenshotIfAsked(*main, QStringLiteral("toolbars-estimate"));

    EXPECT_EQ(hintShownBy(*save), save->toolTip());
    // MnShowCap toggles the style, so the second trigger below restores icon-only buttons and
    // their hints.
    main->command(QStringLiteral("MnShowCap"))->trigger();
    EXPECT_EQ(save->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(hintShownBy(*save), QString()) << "the caption says it already";
    QCoreApplication::processEvents();
    rova::test::screenshotIfAsked(*main, QStringLiteral("toolbars-captions"));
    main->command(QStringLiteral("MnShowCap"))->trigger();
    EXPECT_EQ(save->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(hintShownBy(*save), save->toolTip());
    main->activeEditor()->document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
