/*
 * Exercises a control grid that repeats a panel of two labels per dataset row, laid out two
 * columns by two rows. With rows L1 to L7 and only four panels, the tests can check scrolling and
 * a partly filled last page. Clicks and keys go to the grid, and each test reads back the
 * zero-based recNo and the labels in each panel.
 */
#include "dataformfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dblabel.h"

#include <QTest>

namespace rova::ui {
namespace {

class CtrlGridTest : public test::DataFormTest {
protected:
    CtrlGridTest()
    {
        // Each added row has code 10*i and name L<i>, so row 4 shows code 40 and name L4.
        for (int i = 4; i <= 7; ++i)
            addLine(*t, "A", 1, i, QString::number(10 * i), QStringLiteral("L%1").arg(i));
        // Puts the cursor back on row 0 so the grid opens with the first row in panel 0.
        t->first();
        grid = new DbCtrlGrid;
        grid->setObjectName(QStringLiteral("DBCtrGrd1"));
        grid->setOrientation(DbCtrlGrid::Orientation::Horizontal);
        grid->setColCount(2);
        grid->setRowCount(2);
        grid->setPanelSize({120, 40});
        grid->setPanelFactory([](QWidget& panel) { test::codeAndNamePanel(panel); });
        grid->setDataSource(&source);
        layout->addWidget(grid);
        showForm();
    }
    QString shown(int panel, const char* label)
    {
        return grid->panel(panel)->findChild<DbLabel*>(QString::fromLatin1(label))->text();
    }
    // The click lands on a child label near its corner, and the tests expect it to select that
    // panel's row.
    void clickPanel(int panel)
    {
        QWidget* text = grid->panel(panel)->findChild<DbLabel*>(QStringLiteral("DBText2"));
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, 2));
    }

    DbCtrlGrid* grid;
};

TEST_F(CtrlGridTest, ShowsOnePanelPerRowAndMovesTheCursorOnClick)
{
    ASSERT_EQ(grid->panelCount(), 4);
    // Horizontal: panels go down the first column, then down the second.
    EXPECT_EQ(shown(0, "DBText2"), "L1");
    EXPECT_EQ(shown(1, "DBText2"), "L2");
    EXPECT_EQ(shown(3, "DBText1"), "40");
    EXPECT_LT(grid->panel(1)->x(), grid->panel(2)->x());
    EXPECT_EQ(grid->panelIndex(), 0);

    clickPanel(2);
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->field(fld::fMei).asString(), "L3");
    EXPECT_EQ(grid->panelIndex(), 2);
    EXPECT_EQ(shown(0, "DBText2"), "L1") << "panels keep their rows";

    // Moving past the last panel scrolls one column (two rows) on.
    QTest::keyClick(grid, Qt::Key_Right); // row 5
    // Right from panel 2 goes to the row after panel 3 (recNo 4), so the grid scrolls by a whole
    // column: topRow becomes 2 and the cursor stays in panel 2.
    EXPECT_EQ(t->recNo(), 4);
    EXPECT_EQ(grid->topRow(), 2);
    EXPECT_EQ(shown(0, "DBText2"), "L3");
    EXPECT_EQ(grid->panelIndex(), 2);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(t->recNo(), 6);
    EXPECT_EQ(shown(2, "DBText2"), "L7");
    // With seven rows, End leaves topRow at 4, so panels 0 to 2 show L5 to L7 and panel 3 is
    // hidden.
    EXPECT_FALSE(grid->panel(3)->isVisible()) << "no row for the last panel";
}

TEST_F(CtrlGridTest, DoubleClickAndKeysGoToTheHooks)
{
    int doubleClicks = 0;
    grid->events().onDblClick = [&](DbCtrlGrid& g) {
        ++doubleClicks;
        EXPECT_EQ(g.panelIndex(), 1);
    };
    QWidget* text = grid->panel(1)->findChild<DbLabel*>(QStringLiteral("DBText2"));
    QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(doubleClicks, 1);

    grid->events().onKeyDown = [](DbCtrlGrid&, int& key, Qt::KeyboardModifiers) {
        // Setting key to 0 drops it, so Down doesn't move off row 1, where the double click left
        // the cursor.
        if (key == Qt::Key_Down)
            key = 0;
    };
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(t->recNo(), 1) << "the hook dropped the key";
}

} // namespace
} // namespace rova::ui
