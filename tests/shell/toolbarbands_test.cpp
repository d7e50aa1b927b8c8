// The bands of the main window's tool bars under 表示 → ﾂｰﾙ ﾊﾞｰ and in a window narrower
// than a row of bands.

#include "support/mainwindowfixture.h"

#include "platform/os/registry.h"
#include "shell/toolbarlayout.h"
#include "support/menuchoice.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QCoreApplication>
#include <QToolBar>

namespace rova::editor::test {
namespace {

constexpr int kBandEdge = 13; ///< a band's width beside its tool bar's

constexpr int kWideFirstBand = 300; ///< 標準のﾎﾞﾀﾝ wider than its buttons

// The window starts from a stored layout, as every start after the first does: the standard
// bands, 標準のﾎﾞﾀﾝ widened.
class ToolBarBands : public MainWindowTest {
protected:
    void SetUp() override
    {
        shell::ToolBarLayout stored = shell::MainWindow::standardToolBarLayout();
        stored.bands[0].width = kWideFirstBand;
        os::Registry(os::Registry::programSection, startup.registryFile)
            .writeBinary(QStringLiteral("BarInfo"), stored.encode());
        main = showMain();
        QCoreApplication::processEvents();
    }

    /// Shows or hides a tool bar through 表示 → ﾂｰﾙ ﾊﾞｰ as the user does.
    void toggle(const char* item)
    {
        ASSERT_TRUE(rova::test::chooseMenuItem(*main, "MnToolBar", item)) << item;
        QCoreApplication::processEvents();
    }

    void resizeTo(int width)
    {
        main->resize(width, 500);
        QCoreApplication::processEvents();
    }

    /// The width band `band` asks for, as the layout record keeps it.
    int bandWidth(int band) const { return main->currentToolBarLayout().bands[band].width; }
    /// The width band `band` has on screen.
    int shownWidth(int band) const
    {
        return main->toolBar(main->currentToolBarLayout().bands[band].toolBarNo)->width()
            + kBandEdge;
    }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

// Bands 0 to 3 make one row of the standard layout: 標準のﾎﾞﾀﾝ, 階層移動, 範囲処理, 特殊行.
TEST_F(ToolBarBands, ANarrowWindowSqueezesTheRowsLastBandsWithoutLosingTheirWidths)
{
    const shell::ToolBarLayout standard = main->currentToolBarLayout();
    resizeTo(560);
    EXPECT_EQ(main->width(), 560) << "a window may be narrower than a row of bands";
    rova::test::screenshotIfAsked(*main, QStringLiteral("tool-bands-narrow"));
    EXPECT_EQ(shownWidth(0), kWideFirstBand);
    EXPECT_LT(shownWidth(2), bandWidth(2)) << "範囲処理 squeezed";
    EXPECT_LT(shownWidth(3), bandWidth(3)) << "特殊行 squeezed";

    resizeTo(1400);
    for (int band = 0; band < 4; ++band)
        EXPECT_GE(shownWidth(band), bandWidth(band)) << band;
    EXPECT_EQ(main->currentToolBarLayout(), standard);
}

// Hiding 階層移動 while the bands after it are squeezed gives them their widths and fits
// 標準のﾎﾞﾀﾝ to its buttons; hiding 標準のﾎﾞﾀﾝ changes no other band.
TEST_F(ToolBarBands, HidingABandBeforeSqueezedOnesGivesThemTheirWidths)
{
    const shell::ToolBarLayout stored = main->currentToolBarLayout();
    resizeTo(450);
    ASSERT_EQ(shownWidth(0), kWideFirstBand);
    toggle("SBKai");
    rova::test::screenshotIfAsked(*main, QStringLiteral("tool-bands-hidden"));
    EXPECT_TRUE(main->toolBar(2)->isHidden());
    EXPECT_EQ(bandWidth(0), main->toolBar(1)->QToolBar::sizeHint().width() + kBandEdge)
        << "標準のﾎﾞﾀﾝ fits its buttons";
    EXPECT_EQ(shownWidth(0), bandWidth(0));
    EXPECT_EQ(shownWidth(2), bandWidth(2)) << "範囲処理 has its width again";
    for (int band = 1; band < 5; ++band)
        EXPECT_EQ(bandWidth(band), stored.bands[band].width) << band;

    toggle("SBKai");
    EXPECT_FALSE(main->toolBar(2)->isHidden());
    EXPECT_EQ(bandWidth(1), stored.bands[1].width) << "階層移動 comes back at its width";

    const shell::ToolBarLayout before = main->currentToolBarLayout();
    toggle("SBStnd");
    shell::ToolBarLayout expected = before;
    expected.bands[0].visible = false;
    EXPECT_EQ(main->currentToolBarLayout(), expected);
}

} // namespace
} // namespace rova::editor::test
