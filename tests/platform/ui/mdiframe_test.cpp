/*
 * Tests MenuMerger and MdiFrame. MenuMerger puts a frame's menus and a child's menus on a menu bar
 * ordered by group number. A child menu replaces the frame menus of its group, and a menu in a new
 * group goes in at its group's place. MdiFrame runs that merge from whichever subwindow is active:
 * it takes the menus from children that implement MergeableMenus and puts the frame's menus back
 * when none is active. It also finds children by object name, saves and restores its tool bar
 * layout, and builds status panels of fixed width.
 */
#include "platform/ui/mdiframe.h"
#include "platform/ui/mergeablemenus.h"
#include "platform/ui/statuspanels.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace rova;

namespace {

// Titles in list order, used to compare what merged() returns.
QStringList titles(const QList<QMenu*>& menus)
{
    QStringList result;
    for (const QMenu* m : menus)
        result << m->title();
    return result;
}

// Reads the texts of the bar's actions, which is what the bar actually shows, as against the
// merger's own list.
QStringList barTitles(QMenuBar& bar)
{
    QStringList result;
    for (const QAction* a : bar.actions())
        result << a->text();
    return result;
}

// A child window with menus of its own, like the estimate editor.
class MenuChild : public QWidget, public ui::MergeableMenus {
public:
    // Each pair is a menu title and its group; the menus are parented to the child and live as
    // long as it does.
    MenuChild(const QString& name, QList<std::pair<QString, int>> menus)
    {
        setObjectName(name);
        for (const auto& [title, group] : menus)
            menus_.append({new QMenu(title, this), group});
    }
    QList<ui::GroupedMenu> menusToMerge() const override { return menus_; }

private:
    QList<ui::GroupedMenu> menus_;
};

} // namespace

TEST(MenuMerger, ChildReplacesItsGroupsAndInsertsNewOnesInOrder)
{
    QMenuBar bar;
    QMenu file(QStringLiteral("ﾌｧｲﾙ")), edit(QStringLiteral("編集")),
        window(QStringLiteral("ｳｨﾝﾄﾞｳ")), help(QStringLiteral("ﾍﾙﾌﾟ"));
    QMenu childEdit(QStringLiteral("明細編集")), childCalc(QStringLiteral("計算")),
        childView(QStringLiteral("表示"));
    ui::MenuMerger merger(bar);
    // The frame's groups are 0, 1, 5 and 9, leaving gaps for child groups to fall between.
    merger.setFrameMenus({{&file, 0}, {&edit, 1}, {&window, 5}, {&help, 9}});

    struct Case {
        QList<ui::GroupedMenu> child;
        QStringList expected;
    };
    // The cases in order: no child menus; group 1 replaces 編集; two group-1 menus both replace it
    // in their given order while group 3 falls between 1 and 5; group 12 lies past every frame
    // group and goes last; an empty list again brings back the frame's menus.
    const Case cases[] = {
        {{}, {"ﾌｧｲﾙ", "編集", "ｳｨﾝﾄﾞｳ", "ﾍﾙﾌﾟ"}},
        {{{&childEdit, 1}}, {"ﾌｧｲﾙ", "明細編集", "ｳｨﾝﾄﾞｳ", "ﾍﾙﾌﾟ"}},
        {{{&childEdit, 1}, {&childView, 1}, {&childCalc, 3}},
            {"ﾌｧｲﾙ", "明細編集", "表示", "計算", "ｳｨﾝﾄﾞｳ", "ﾍﾙﾌﾟ"}},
        {{{&childCalc, 12}}, {"ﾌｧｲﾙ", "編集", "ｳｨﾝﾄﾞｳ", "ﾍﾙﾌﾟ", "計算"}},
        {{}, {"ﾌｧｲﾙ", "編集", "ｳｨﾝﾄﾞｳ", "ﾍﾙﾌﾟ"}},
    };
    for (const Case& c : cases) {
        // Each call replaces the previous child menus rather than adding to them, which the last
        // case checks.
        merger.setChildMenus(c.child);
        EXPECT_EQ(titles(merger.merged()), c.expected);
        EXPECT_EQ(barTitles(bar), c.expected);
    }
}

TEST(MdiFrame, ActiveChildMergesItsMenusAndIsFoundByName)
{
    ui::MdiFrame frame;
    QMenu* file = frame.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ"));
    QMenu* edit = frame.menuBar()->addMenu(QStringLiteral("編集"));
    frame.menuMerger().setFrameMenus({{file, 0}, {edit, 1}});
    frame.show();

    auto* first = new MenuChild(QStringLiteral("Mis1"), {{QStringLiteral("明細"), 1}});
    auto* second = new MenuChild(QStringLiteral("Mis2"), {{QStringLiteral("計算"), 2}});
    frame.addChild(first);
    QMdiSubWindow* secondWindow = frame.addChild(second);
    // Activating the second child puts its group-2 menu after the frame's group-1 menu 編集.
    frame.mdiArea().setActiveSubWindow(secondWindow);

    EXPECT_EQ(frame.activeChild(), second);
    EXPECT_EQ(barTitles(*frame.menuBar()), (QStringList{"ﾌｧｲﾙ", "編集", "計算"}));
    // The search uses the object name given in MenuChild's constructor; an unknown name gives
    // nullptr.
    EXPECT_EQ(frame.findChildWindow(QStringLiteral("Mis1")), first);
    EXPECT_EQ(frame.findChildWindow(QStringLiteral("Mis9")), nullptr);

    frame.mdiArea().setActiveSubWindow(frame.mdiArea().subWindowList().first());
    EXPECT_EQ(frame.activeChild(), first);
    // The first child's group-1 menu takes the place of 編集, and the second child's 計算 leaves the
    // bar.
    EXPECT_EQ(barTitles(*frame.menuBar()), (QStringList{"ﾌｧｲﾙ", "明細"}));

    frame.mdiArea().closeAllSubWindows();
    EXPECT_EQ(frame.activeChild(), nullptr);
    // With no active child left, the bar returns to the frame's own menus.
    EXPECT_EQ(barTitles(*frame.menuBar()), (QStringList{"ﾌｧｲﾙ", "編集"}));
}

TEST(MdiFrame, ToolBarLayoutRoundTrips)
{
    auto makeFrame = [](ui::MdiFrame& frame) {
        for (const char* name : {"ToolBar1", "ToolBar2"}) {
            // Both frames build the same named bars, so the layout saved from one has bars to
            // apply to in the other.
            QToolBar* bar = frame.addToolBar(QString::fromLatin1(name));
            bar->setObjectName(QString::fromLatin1(name));
        }
        frame.show();
    };
    ui::MdiFrame saved;
    makeFrame(saved);
    saved.findChild<QToolBar*>(QStringLiteral("ToolBar2"))->hide();
    const QByteArray layout = saved.saveToolBarLayout();

    ui::MdiFrame restored;
    makeFrame(restored);
    EXPECT_TRUE(restored.restoreToolBarLayout(layout));
    EXPECT_FALSE(restored.findChild<QToolBar*>(QStringLiteral("ToolBar2"))->isVisible());
    EXPECT_TRUE(restored.findChild<QToolBar*>(QStringLiteral("ToolBar1"))->isVisible());
    // Bytes that did not come from saveToolBarLayout are rejected with false.
    EXPECT_FALSE(restored.restoreToolBarLayout(QByteArray("garbage")));
}

TEST(MdiFrame, StatusPanelsHaveFixedWidthsAndTexts)
{
    ui::MdiFrame frame;
    // Only the first two widths are checked; the third panel is given 0.
    ui::StatusPanels& panels = frame.createStatusPanels({300, 250, 0});
    frame.resize(800, 400);
    frame.show();
    panels.setText(1, QStringLiteral("[キャンセル：Esc]"));
    EXPECT_EQ(panels.count(), 3);
    EXPECT_EQ(panels.text(1), QStringLiteral("[キャンセル：Esc]"));
    EXPECT_EQ(panels.panel(0).width(), 300);
    EXPECT_EQ(panels.panel(1).width(), 250);
}
