/*
 * Tests RecordGrid, a data grid bound to a database table through a DataSource, inside a shown
 * main window. The fixture adds six lines, attaches the grid with four columns and gives it focus.
 * The tests check that each wheel notch moves the current record by one and posts an edit in
 * progress. They also check that the clipboard and undo operations act only on the in-place
 * editor, and that typing into cells puts the table into Edit state.
 */
#include "model/schema/fieldnames.h"
#include "platform/db/dbfixture.h"

#include "controls/recordgrid.h"
#include "platform/db/datasource.h"
#include "platform/ui/datagridmodel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWheelEvent>

namespace rova::controls {
namespace {

// Builds a grid column from a field name, a UTF-8 title and a pixel width.
ui::GridColumn column(const char* field, const char* title, int width)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    return c;
}

class TRVGridTest : public db::test::DbTest {
protected:
    TRVGridTest()
    {
        t = openTable();
        const char* names[] = {"基礎工事", "型枠", "鉄筋", "生コンクリート", "養生", "足場"};
        // Six lines go into the table, and it is moved to the first record before the source is
        // bound. The tests that follow count record numbers from there.
        for (int i = 0; i < 6; ++i)
            addLine(*t, "A", 1, i + 1, QString::number(1001 + i), QString::fromUtf8(names[i]));
        t->first();
        source.setDataSet(t.get());
        grid = new RecordGrid(&window);
        grid->setObjectName("DBGrd1");
        grid->setDataSource(&source);
        grid->setColumns({column(fld::fGyoNo, "行", 32), column(fld::fHinCD, "ｺｰﾄﾞ", 60),
            column(fld::fMei, "品　名", 140), column(fld::fMSu, "数量", 70)});
        window.setCentralWidget(grid);
        window.resize(360, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
    }

    // Sends a vertical wheel event at the viewport centre. A delta of 120 is one notch, and
    // negative deltas move down.
    void wheel(int delta)
    {
        const QPointF at = grid->viewport()->rect().center();
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
    }

    std::unique_ptr<db::Table> t;
    db::DataSource source;
    QMainWindow window;
    RecordGrid* grid;
};

TEST_F(TRVGridTest, WheelMovesOneRowPerNotchAlsoWhileEditing)
{
    // Starting from record 0, two notches down reach record 2. Two half notches add up to one
    // move.
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(t->recNo(), 2);
    wheel(120);
    EXPECT_EQ(t->recNo(), 1);
    wheel(-60); // half a notch moves nothing yet
    EXPECT_EQ(t->recNo(), 1);
    wheel(-60);
    EXPECT_EQ(t->recNo(), 2);

    // Typing 5 in column 3 (the quantity) opens the editor. A wheel notch then posts the value and
    // moves on to the next record.
    grid->setSelectedIndex(3);
    QTest::keyClicks(grid, "5");
    ASSERT_TRUE(grid->editorMode());
    wheel(-120);
    EXPECT_EQ(t->recNo(), 3) << "the typed row was posted and the next one is current";
    t->moveTo(2);
    EXPECT_EQ(t->field(fld::fMSu).asString(), "5");
}

TEST_F(TRVGridTest, EditorOperationsActOnlyWhileACellIsEdited)
{
    // With no cell being edited, SelLength is -1 and CanUndo is 0, and SelectAll and paste leave
    // the table browsing.
    EXPECT_EQ(grid->SelLength(), -1);
    EXPECT_EQ(grid->CanUndo(), 0);
    grid->SelectAll();
    grid->PasteFromClipboard();
    EXPECT_EQ(t->state(), db::DataSet::State::Browse);

    // Column 2 is the name, and the first record's name has four characters, hence SelLength 4.
    grid->setSelectedIndex(2);
    grid->setEditorMode(true);
    ASSERT_TRUE(grid->editorMode());
    grid->SelectAll();
    EXPECT_EQ(grid->SelLength(), 4);
    grid->CutToClipboard();
    EXPECT_EQ(grid->inplaceEditor()->text(), "");
    EXPECT_EQ(grid->CanUndo(), 1);
    grid->Undo();
    EXPECT_EQ(grid->inplaceEditor()->text(), "基礎工事");
}

// The demo window: a grid over a table, editable in place, rendered offscreen.
TEST_F(TRVGridTest, DemoWindowShowsAnEditableGridOverATable)
{
    window.setWindowTitle("明細");
    grid->gridModel().column(1).color = QColor(255, 255, 200);
    // Keys are sent to whatever has focus, which with AlwaysShowEditor is the in-place editor.
    grid->setOptions(grid->options() | ui::DataGridOption::AlwaysShowEditor);
    grid->setSelectedIndex(3);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), "3.5");
    EXPECT_EQ(t->state(), db::DataSet::State::Edit);
    QApplication::processEvents();
    rova::test::screenshotIfAsked(window, "data-grid");
    const QImage shot = window.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    t->moveTo(0);
    EXPECT_EQ(t->field(fld::fMSu).asString(), "12");
}

} // namespace
} // namespace rova::controls
